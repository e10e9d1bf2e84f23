/*
 * Four distance ranges form a state machine, and entering one sets the marker's scale and
 * refreshes an open bubble or closes it. The map writes the distance, OnFrame lets the machine
 * react, and tweens carry the scale to its target. The bubble is a separate object that lives from
 * ShowPlaceObjectSpotInfo until it is hidden, or the marker goes out of range or is removed. The
 * type and the place must be set before a bubble is opened, since it reads both.
 */
#include "exploration/map_visual_spot.h"

#include <limits>

#include "engine/render/sprite_renderer.h"
#include "exploration/scanner_screen_actions.h"
#include "records/monster.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kAppearSeconds = 0.3f;
constexpr float kResizeSeconds = 0.2f;

}  // namespace

void MapVisualSpot::OnCreate() {
  // Both borders are open, so a marker that lies exactly on one keeps its state.
  const auto addRange = [this](const char* name, double from, double to, Action onEnter) {
    const auto state = StateMachine::State<MapVisualSpot>::Build(onEnter, {}, {}, {}, name);
    const Delegate<bool()> isInside(this, [=, this] { return from < distance && distance < to; });
    // Except keeps a marker from entering the state it is already in on each frame, which would
    // restart the tween over and over.
    stateMachine.AddTransition(
        StateMachine::Transition<MapVisualSpot>::FromAny().Except({state}).To(state).When(isInside));
    return state;
  };
  constexpr double kEndless = std::numeric_limits<double>::infinity();
  constexpr double kFight = ScannerScreenActions::cameraPossibleFightDistanceInKilometers;
  constexpr double kShort = ScannerScreenActions::scannerShortRadiusInKilometers;
  constexpr double kLong = ScannerScreenActions::scannerLongRadiusInKilometers;
  closeRange = addRange("fightable", -kEndless, kFight, {this, [this] { EnterRange(kNearScale); }});
  midRange = addRange("near", kFight, kShort, {this, [this] { EnterRange(kNearScale); }});
  farRange = addRange("far", kShort, kLong, {this, [this] { EnterRange(kFarScale); }});
  outOfRange = addRange("outOfRange", kLong, kEndless, {this, &MapVisualSpot::LeaveMap});
}

void MapVisualSpot::OnFrame() {
  stateMachine.Update();
  // A change of size while it grew or shrank is made up for once that is over.
  if (!scaling_.IsPlaying() && object().localScale() != Vec3(rangeScale_ * sizeFactor_)) {
    // If the factor falls from 1 to 0.5 during a tween to 0.7, the tween still ends at 0.7, and
    // this then sets 0.35.
    object().SetLocalScale(rangeScale_ * sizeFactor_);
  }
}

void MapVisualSpot::SetSizeFactor(float factor) {
  sizeFactor_ = factor;
  // Without a state there is no range scale to apply yet, so the factor is just kept for the first
  // ScaleTo.
  if (!scaling_.IsPlaying() && stateMachine.State()) object().SetLocalScale(rangeScale_ * sizeFactor_);
}

void MapVisualSpot::SetType(PlaceVisualSpotType type) {
  type_ = type;
  const auto& sprite = type == PlaceVisualSpotType::Random ? randomPlaceObjectSpotSprite : markerPlaceObjectSpotSprite;
  object().Get<SpriteRenderer>()->sprite = sprite;
  auto& button = *object().Get<GUIButton2D>();
  button.upSprite = button.downSprite = sprite;
}

void MapVisualSpot::EnterRange(float scale) {
  // The first state entered has no predecessor, so only then does the marker pop up with the
  // slower appearing ease; coming back from out of range uses the plain resize.
  if (stateMachine.PrevState()) {
    ScaleTo(scale, kResizeSeconds, Ease::SineOut);
  } else {
    ScaleTo(scale, kAppearSeconds, Ease::BackInOut);
  }
  if (placeObjectSpotInfo) FillBubble();
}

void MapVisualSpot::LeaveMap() {
  ScaleTo(0, kResizeSeconds, Ease::SineOut);
  HidePlaceObjectSpotInfo();
}

void MapVisualSpot::ScaleTo(float scale, float seconds, Ease ease) {
  rangeScale_ = scale;
  // The old tween goes first, or two would drive the same scale at once.
  scaling_.Destroy();
  scaling_ = Tween::Of(object(), seconds).Scale(Vec3(scale * sizeFactor_)).WithEase(ease);
}

void MapVisualSpot::ShowPlaceObjectSpotInfo(TouchHandler seek, TouchHandler interact) {
  if (stateMachine.IsCurrentState(outOfRange)) return;
  HidePlaceObjectSpotInfo();

  // A sibling of the marker rather than its child, so the marker's scale, 0.4 when far, does not
  // shrink it.
  SceneObject& bubbleObject = Instantiate(placeObjectSpotTemplate, object().position(), {}, object().parent());
  bubbleObject.SetLocalZ(-kBubbleLift);
  placeObjectSpotInfo = bubbleObject.Get<MapVisualSpotInfo>();
  MapVisualSpotInfo& bubble = *placeObjectSpotInfo;
  bubble.ArrangeFor(Vec2(object().localPosition()), playerHeight);
  bubble.SetType(type_);
  bubble.seekButton->onClick = std::move(seek);
  bubble.interactButton->onClick = std::move(interact);

  const IPlaceContent& content = place->content();
  bubble.levelText->SetText(std::to_string(content.placeObjectLevel()));
  bubble.SetObjectType(content.placeObjectType());
  if (bubble.objectType() == PlaceObjectType::Monster) {
    const TMonsterType kind = AllPersistentInfo::instance().allMonsters.at(content.placeObjectId())->type;
    bubble.levelTextBackground->color = VisualItemsLoader::LoadMonsterTypeColor(kind);
  }
  // Comes last, because it reads the object type set above to decide on the level box.
  FillBubble();
}

void MapVisualSpot::HidePlaceObjectSpotInfo() {
  if (placeObjectSpotInfo) std::exchange(placeObjectSpotInfo, nullptr)->object().Destroy();
}

void MapVisualSpot::FillBubble() {
  MapVisualSpotInfo& bubble = *placeObjectSpotInfo;
  // Interaction needs the closest range, while sight also covers the middle one. From farther away
  // the bubble still opens, but with the too-far text and icon and neither button.
  const bool canInteract = stateMachine.IsCurrentState(closeRange);
  const bool isInSight = canInteract || stateMachine.IsCurrentState(midRange);
  bubble.SetText(isInSight ? text : Translate("SCANNER_MSG_TOO_FAR"));
  bubble.iconRenderer->sprite = isInSight ? VisualItemsLoader::LoadMapObjectIcon(place->content().placeObjectId())
                                          : VisualItemsLoader::LoadIcon("placeObjectTooFar");
  bubble.placeObjectIconBottomShadow->SetActive(isInSight);
  bubble.seekButton->object().SetActive(isInSight);
  bubble.interactButton->object().SetActive(canInteract);
  bubble.levelBox->SetActive(isInSight && bubble.objectType() == PlaceObjectType::Monster);
}

}  // namespace fk
