/*
 * Builds the map's markers and the bubbles that open from them. A marker carries its bubble as a
 * template, so the bubble is built only when that template is used. MapVisualSpotInfo receives the
 * parts of the bubble, both sets of pictures and colours, and the heights for a bubble that has to
 * hang below its marker. Callers get the marker's template and the bounds of its pictures.
 */
#include "scenes/exploration/map_marker.h"

#include "exploration/map_visual_spot.h"
#include "exploration/scanner_screen_actions.h"
#include "scenes/builders.h"

namespace fk {
namespace {

constexpr Vec2 kBubbleSize{6.5f, 1.9f};
constexpr Vec2 kBubbleButtonSize{1.5f, 1.05f};
// From the marker's foot to the tip of the tail: over its head, or just under it.
constexpr float kGapAbove = 1.12f;
constexpr float kGapBelow = 0.1f;
constexpr float kTailHeight = 0.26f;

// Tags a touchable part of the bubble, so that the map screen can tell a touch on it from one
// elsewhere. The bubble's ground and both of its buttons pass through here.
Widget KeepingBubbleOpen(Widget touchable) {
  touchable->tag = ScannerScreenActions::kKeepsBubblesTag;
  return touchable;
}

void BuildPortrait(Widget portrait, MapVisualSpotInfo& info) {
  info.placeObjectIconBottomShadow = Picture(portrait, "Shadow", "UI/Main/shadow", Vec2(1.4f, 0.35f)).At(0, -0.6f);
  info.iconRenderer = Picture(portrait, "Icon", "", 1.45f);
  const Widget level = Group(portrait, "Level").At(-0.72f, 0.72f).Into(info.levelBox);
  Panel(level, "Rim", {0.86f, 0.66f}, theme::kRounded).Tint(theme::kInk);
  // Smaller than the rim by 0.12 each way, which leaves an edge of 0.06 all round.
  info.levelTextBackground = Panel(level, "Ground", {0.74f, 0.54f}, theme::kRounded);
  info.levelText = Label(level, "Number", theme::kValue, {0.66f, 0.5f}).OneLine();
}

void BuildBubble(SceneObject& bubble) {
  auto& info = bubble.Add<MapVisualSpotInfo>();
  info.fightIcon = info.fightIcon_down = LoadSprite("Icons/attack");
  info.openIcon = info.openIcon_down = LoadSprite("UI/Map/open");
  info.randomPlaceObjectBackground = LoadSprite("UI/Map/bubble_random");
  info.markerPlaceObjectBackground = LoadSprite("UI/Map/bubble_landmark");
  info.randomPlaceObjectTextColor = kWhite;
  info.markerPlaceObjectTextColor = theme::kInk;

  // The 0.03 slides the body over the tail so that no seam shows. The sum is 0.26 + 0.95 - 0.03 =
  // 1.18: above the marker the body's middle is at 2.3 and its lower edge at 1.35, while the tail
  // reaches up to 1.38.
  constexpr float kTipToMiddle = kTailHeight + kBubbleSize.y / 2 - 0.03f;
  info.tail = Picture(bubble, "Tail", "UI/Map/bubble_tail").At(0, kGapAbove + kTailHeight / 2);
  info.tailYBelowMarker = -kGapBelow - kTailHeight / 2;
  const Widget body = Group(bubble, "Body").At(0, kGapAbove + kTipToMiddle).Into(info.body);
  // Mirrors the place above the marker: -0.1 - 1.18 = -1.28. A change to the gaps or the tail's
  // height carries over to both places.
  info.bodyYBelowMarker = -kGapBelow - kTipToMiddle;

  info.backgroundSpriteRenderer =
      KeepingBubbleOpen(Panel(body, "Ground", kBubbleSize, "UI/Map/bubble_random").BlockTouches());
  BuildPortrait(Group(body, "Portrait").At(-2.25f, 0.03f), info);
  info.infoText = Label(body, "Text", theme::kBody.Sized(0.33f), {3.55f, 1.55f}).At(0.35f, 0);

  // Astride the right edge.
  const Widget buttons = Group(body, "Buttons").At(kBubbleSize.x / 2 - 0.25f, 0);
  info.seekButton =
      KeepingBubbleOpen(IconButton(buttons, "SeekPlace", "UI/Map/seek", theme::kBlue, kBubbleButtonSize).At(0, 0.55f));
  info.interactButton = KeepingBubbleOpen(
      IconButton(buttons, "Interact", "Icons/attack", theme::kMainAction, kBubbleButtonSize).At(0, -0.55f));
}

void BuildMarker(SceneObject& marker) {
  auto& spot = marker.Add<MapVisualSpot>();
  spot.randomPlaceObjectSpotSprite = LoadSprite("UI/Map/marker_random");
  spot.markerPlaceObjectSpotSprite = LoadSprite("UI/Map/marker_landmark");
  spot.placeObjectSpotTemplate = {"PlaceBubble", BuildBubble};
  // Starts with the random place's picture, loaded just above; the landmark's is kept ready in the
  // spot.
  marker.Add<SpriteRenderer>().sprite = spot.randomPlaceObjectSpotSprite;
  // The map supplies the handler.
  Widget(marker).OnClick({});
}

}  // namespace

Template MapMarkerTemplate() { return {"Marker", BuildMarker}; }

// A marker may show either picture, so the bounds enclose both.
Bounds MapMarkerBounds() {
  Bounds covered = LoadSprite("UI/Map/marker_random")->bounds();
  covered.Encapsulate(LoadSprite("UI/Map/marker_landmark")->bounds());
  return covered;
}

}  // namespace fk
