/*
 * Lays one hint out around its target and keeps it there. IsolateButtons or IsolateArea stores the
 * target and the hint; after the delay, Appear takes the buttons over and makes the first layout.
 * From then on OnLateFrame measures again and calls OnReposition when something has shifted:
 * MeasureLayout gathers the boxes, HintPlacement picks the places, and the Transform methods apply
 * them. The flag showing_ is set by Appear and cleared by the first tap or the loss of the target,
 * and no layout is made without it. What TakeOverButtons borrows goes back through
 * GiveBackButtons.
 */
#include "tutorial/tutorial_popup.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "engine/application.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scope_exit.h"
#include "tutorial/hint_boxes.h"
#include "tutorial/tutorial_manager.h"
#include "ui/input_manager.h"
#include "ui/text_2d.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

// Kept free between the text and the edges of the screen.
constexpr Vec2 kBorderForText{0.5f, 0.15f};
constexpr float kBlockerDepth = 0.2f;
// Clockwise from the bottom left.
constexpr Vec2 kCorners[] = {{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};

// Keeps the object's own z, so a move in the plane does not change its depth against the other
// parts of the popup.
void PutAt(SceneObject& object, Vec2 worldPosition) { object.SetPosition({worldPosition, object.position().z}); }

// The part of the world that the interface shows, if it can be known.
std::optional<Rect> ScreenInWorld() {
  const Camera* camera = InputManager::instance().cameraForInputDepth();
  if (!camera) return std::nullopt;
  const Vec2 bottomLeft = camera->ViewportToWorldPoint({0, 0, 0});
  const Vec2 size = Vec2(camera->ViewportToWorldPoint({1, 1, 0})) - bottomLeft;
  return Rect{bottomLeft.x, bottomLeft.y, size.x, size.y};
}

// The walk starts at the object itself, so an object counts as within itself.
bool IsWithin(const SceneObject& object, const SceneObject& ancestor) {
  for (const SceneObject* at = &object; at; at = at->parent()) {
    if (at == &ancestor) return true;
  }
  return false;
}

// Whether what a layout goes by has changed by more than a badge's pulse or a glyph's rounding.
bool HasMoved(const HintPlacement::Layout& now, const HintPlacement::Layout& then) {
  // In world units. An edge that went from 1.00 to 1.04 counts as still, one that went to 1.06 as
  // moved. The comparison is with the last layout, not the last frame, so a slow drift adds up
  // until it triggers a new one.
  constexpr float kStill = 0.05f;
  const auto moved = [&](const Rect& a, const Rect& b) {
    return glm::any(glm::greaterThan(glm::abs(a.min() - b.min()), Vec2(kStill))) ||
           glm::any(glm::greaterThan(glm::abs(a.max() - b.max()), Vec2(kStill)));
  };
  const auto partsMoved = [&](const std::vector<HintPlacement::Part>& a, const std::vector<HintPlacement::Part>& b) {
    if (a.size() != b.size()) return true;
    for (std::size_t i = 0; i < a.size(); ++i) {
      if (moved(a[i].box, b[i].box)) return true;
    }
    return false;
  };
  // The panels' presence is compared before their boxes, so then.panel holds a value whenever it
  // is read. Targets are compared by number only, because OnLateFrame already compares the box
  // around them exactly.
  return partsMoved(now.neighbours, then.neighbours) || partsMoved(now.ownParts, then.ownParts) ||
         now.panel.has_value() != then.panel.has_value() || (now.panel && moved(*now.panel, *then.panel)) ||
         now.targets.size() != then.targets.size();
}

Rect RectOf(const Bounds& bounds) { return {bounds.min().x, bounds.min().y, bounds.size.x, bounds.size.y}; }

}  // namespace

void TutorialPopup::IsolateButtons(std::vector<Ref<TouchableSceneObject>> buttons, TutorialHint hint) {
  buttons_ = std::move(buttons);
  hint_ = std::move(hint);
  // A window of no size leaves no gap between the four boxes, so touches are already blocked while
  // the delay runs.
  TransformColliders({}, {});
  StartRoutine(WaitAndDoAction(hint_.popupAppearDelay, {this, &TutorialPopup::Appear}));
}

void TutorialPopup::IsolateArea(Area area, TutorialHint hint, bool powerBar) {
  area_ = std::move(area);
  hint_ = std::move(hint);
  powerBar_ = powerBar;
  if (!powerBar) TransformColliders({}, {});
  StartRoutine(WaitAndDoAction(hint_.popupAppearDelay, {this, &TutorialPopup::Appear}));
}

// A coroutine keeps its own copies of parameters taken by value. Taking them by reference could
// leave it with dangling ones after the first wait.
Routine TutorialPopup::WaitAndDoAction(float waitTime, Action action) {
  if (waitTime > 0) {
    co_await NextFrame();
    co_await Seconds(waitTime);
  }
  action();
}

void TutorialPopup::Appear() {
  // The target may have gone during the delay. The check comes before anything is borrowed from
  // the buttons.
  if (!TargetBox()) return TutorialManager::instance().HideTutorial(*this);
  // Must be set before OnReposition, which does nothing without it.
  showing_ = true;
  TakeOverButtons();
  // The card gets its size before LeaveRoomForNextButton narrows the text, since ShapeCard sets
  // the whole text frame anew and would undo that.
  if (hint_.cardSize) ShapeCard(*hint_.cardSize);
  if (area_ && !powerBar_) {
    for (SceneObject* tapTarget : {nextButton, clickCatcher}) {
      tapTarget->SetActive(true);
      tapTarget->Get<TouchableSceneObject>()->onClick = {this, &TutorialPopup::OnTutorialButtonClick};
    }
    LeaveRoomForNextButton();
  }
  OnReposition();
}

// The card grows or shrinks about its top left corner; the text keeps its margins, and the next button the card's edge.
void TutorialPopup::ShapeCard(Vec2 size) {
  const Rect frame = text->frame();
  // The margins are the old card size less the old frame. With a card of 4 by 2 and a frame of 3.6
  // by 1.6 they come to 0.4 each way, so a card of 5 by 3 gets a text of 4.6 by 2.6.
  const Vec2 textSize = size - (textCardSize - Vec2(frame.width, frame.height));
  text->SetFrame({-textSize.x / 2, textSize.y / 2, textSize.x, textSize.y});
  textCard->size = size;
  SceneObject& card = textCard->object();
  // Half the size to the right and down puts the card's middle where its top left corner stays at
  // the parent's origin.
  card.SetLocalPosition({size * Vec2(0.5f, -0.5f), card.localPosition().z});
  nextButton->SetLocalPosition({size.x / 2, 0, nextButton->localPosition().z});
  // Updated last, because the margins above are worked out from the old size. The later layout and
  // SetUpText go by the new one.
  textCardSize = size;
}

// The button sits on the right edge of the card, where the longest lines would run up against it.
void TutorialPopup::LeaveRoomForNextButton() {
  constexpr float kGap = 0.25f;
  const Bounds button = nextButton->Get<TouchableSceneObject>()->collider()->bounds();
  // The button's left edge is brought into the text's own space, where the frame is given. With a
  // frame from -2, 4 wide, and the button starting at 1.75, the text keeps 1.75 - 0.25 + 2 = 3.5.
  const float buttonLeft = text->object().InverseTransformPoint(button.min()).x;
  Rect frame = text->frame();
  frame.width = std::min(frame.width, buttonLeft - kGap - frame.x);
  text->SetFrame(frame);
}

void TutorialPopup::TakeOverButtons() {
  const TouchHandler ours{this, &TutorialPopup::OnTutorialButtonClick};
  for (TouchableSceneObject* button : buttons_) {
    // A button listed twice is taken over once. Otherwise our own handler would be saved as its
    // original, and would be put back in the end.
    if (button->onClick == ours) continue;
    originalOnClicks_.emplace_back(button, std::exchange(button->onClick, ours));
    // So that a touch inside the window always lands on the button itself.
    for (BoxCollider* collider : button->object().GetAllInChildren<BoxCollider>()) {
      // Colliders that are off already are not recorded, so GiveBackButtons does not turn on what
      // was off before the hint.
      if (&collider->object() == &button->object() || !collider->enabled()) continue;
      collider->SetEnabled(false);
      disabledColliders_.emplace_back(collider);
    }
  }
}

void TutorialPopup::GiveBackButtons() {
  // The lists are emptied as they are read, so a second call changes nothing. One comes from the
  // tap and another from OnRemove. A button destroyed in the meantime is skipped.
  for (const auto& [button, onClick] : std::exchange(originalOnClicks_, {})) {
    if (button) button->onClick = onClick;
  }
  for (BoxCollider* collider : std::exchange(disabledColliders_, {})) {
    if (collider) collider->SetEnabled(true);
  }
}

std::optional<Bounds> TutorialPopup::TargetBox() const {
  if (area_) {
    if (!area_->center) return Bounds{area_->offset, area_->size};
    // An empty optional means a place in the world, which cannot go away. A centre that was given
    // but reads as null has been destroyed, and the target is gone.
    const SceneObject* center = *area_->center;
    if (!center || !center->activeInHierarchy()) return std::nullopt;
    return Bounds{center->position() + area_->offset, area_->size};
  }
  std::optional<Bounds> box;
  for (const TouchableSceneObject* button : buttons_) {
    if (!button || !button->object().activeInHierarchy() || !button->collider()->enabled()) continue;
    // The union starts from the first usable button rather than from an empty box, which would
    // pull the world's origin into it.
    if (!box) box = button->collider()->bounds();
    box->Encapsulate(button->collider()->bounds());
  }
  return box;
}

void TutorialPopup::OnLateFrame() {
  if (!showing_) return;
  // The cheap tests on target and screen come first. The full measurement is made only when both
  // are unchanged, and it allows small shifts, while the target's box must match exactly.
  const std::optional<Bounds> box = TargetBox();
  if (!box) {
    showing_ = false;
    TutorialManager::instance().HideTutorial(*this);
  } else if (Rect::Around(box->center, box->size) != laidOutFor_ ||
             Vec2(Screen::width(), Screen::height()) != laidOutScreen_) {
    OnReposition();
  } else if (const std::optional<HintPlacement::Layout> layout = MeasureLayout();
             layout && HasMoved(*layout, laidOutLayout_)) {
    // What it must leave uncovered has come in or moved.
    OnReposition();
  }
}

void TutorialPopup::OnReposition() {
  const std::optional<Bounds> box = TargetBox();
  if (!showing_ || !box) return;
  laidOutFor_ = Rect::Around(box->center, box->size);
  laidOutScreen_ = {Screen::width(), Screen::height()};
  const std::optional<HintPlacement::Layout> layout = MeasureLayout();
  if (!layout) return;
  // What was measured is kept, not what was placed, so that OnLateFrame compares like with like.
  laidOutLayout_ = *layout;
  placement_ = HintPlacement(*layout).Place();

  // An area's touch window is what shows of it; buttons keep theirs.
  const Rect window = placement_.window;
  // For buttons the touch window is their box without windowBoundScale. A button of 2 by 1 with a
  // scale of 1.5 asks for an opening of 3 by 1.5 in the dimming, yet touches pass only within its
  // own 2 by 1.
  const Vec3 touchCenter = area_ ? Vec3(window.center(), box->center.z) : box->center;
  const Vec3 touchSize = area_ ? Vec3(window.size(), box->size.z) : box->size;
  PutAt(*clickCatcher, touchCenter);
  clickCatcher->SetLocalScale({Vec2(touchSize), 1});
  if (!powerBar_) TransformColliders(touchCenter, touchSize / 2.0f);
  TransformBlockerWindow(Vec3(window.center(), box->center.z), Vec3(window.size(), 1));
  TransformPointer(placement_.pointerTip, area_.has_value(), placement_.pointerAxis);
  SetUpText(hint_.infoText, placement_.cardCenter);
}

std::optional<HintPlacement::Layout> TutorialPopup::MeasureLayout() const {
  const std::optional<Bounds> box = TargetBox();
  if (!box) return std::nullopt;
  // Without a camera, as on the design's own screen.
  constexpr Rect kDesignScreen{-8, -4.5f, 16, 9};
  HintPlacement::Layout layout{.screen = ScreenInWorld().value_or(kDesignScreen),
                               .pointerAxis = hint_.pointerAxis,
                               .pointerOffset = hint_.pointerOffset,
                               .textAxis = hint_.textAxis,
                               .textOffset = hint_.textOffset,
                               .cardBorder = kBorderForText};
  if (area_) {
    layout.targets.push_back(RectOf(*box));
    layout.window = RectOf(*box);
  } else {
    for (const TouchableSceneObject* button : buttons_) {
      // The same test as in TargetBox, so the listed targets are just those that make up the box.
      if (button && button->object().activeInHierarchy() && button->collider()->enabled()) {
        layout.targets.push_back(RectOf(button->collider()->bounds()));
      }
    }
    layout.window = Rect::Around(box->center, Vec2(box->size * hint_.windowBoundScale));
  }
  // What the step explains is no neighbour of its own.
  std::vector<const SceneObject*> explained;
  if (area_ && area_->center && *area_->center) explained.push_back(*area_->center);
  for (const TouchableSceneObject* button : buttons_) {
    if (button) explained.push_back(&button->object());
  }
  // Looks both ways: a badge inside the target and a panel that holds the target are both left
  // out. Either would overlap the target by its nature.
  const auto isExplained = [&](const SceneObject& object) {
    return std::ranges::any_of(
        explained, [&](const SceneObject* target) { return IsWithin(object, *target) || IsWithin(*target, object); });
  };
  const auto addNeighbour = [&](SceneObject& neighbour, const std::string& name) {
    // Parts of a tutorial popup are skipped too, or the hint would try to avoid its own card and
    // pointer.
    if (neighbour.GetInParents<TutorialPopup>() || isExplained(neighbour)) return;
    if (const std::optional<Rect> drawn = DrawnBox(neighbour)) layout.neighbours.push_back({*drawn, name});
  };
  for (const std::string& name : hint_.neighbours) {
    for (SceneObject* neighbour : ShownObjectsAt(name)) addNeighbour(*neighbour, neighbour->name);
  }
  for (SceneObject* neighbour : hint_.neighbourObjects) {
    if (neighbour) addNeighbour(*neighbour, neighbour->name);
  }
  if (hint_.panel) layout.panel = DrawnBox(*hint_.panel);
  for (const SceneObject* part : hint_.ownParts) {
    if (!part) continue;
    if (const std::optional<Rect> drawn = DrawnBox(*part)) layout.ownParts.push_back({*drawn, part->name});
  }

  // The pointer at rest, pointing down at the origin, and as far as it bobs.
  const SceneObject& pointer = ShownPointer();
  const Bounds local = pointer.Get<SpriteRenderer>()->localBounds();
  Rect shape = RectOf({local.center * pointer.localScale(), local.size * pointer.localScale()});
  if (const auto* bob = pointer.Get<TutorialArrowTween>()) {
    // Only an upward bob adds room. A pointer 1.2 high that bobs by 0.3 takes up 1.5, starting
    // from the same bottom edge.
    shape.height += std::max(0.0f, bob->localPositionChange.y);
  }
  // The shape is drawn unmirrored; the placement mirrors it where the popup does.
  if (pointer.Get<SpriteRenderer>()->flipX) shape.x = -shape.max().x;
  // A sprite still flipped from the last layout has had its box turned back by now: one from -0.7
  // to 0.3 is stored as -0.3 to 0.7.
  layout.pointerShape = shape;

  // The card about its middle, with the next button astride its right edge.
  const Vec2 cardCenter = Vec2(textObject->position()) + textCardSize * Vec2(0.5f, -0.5f);
  layout.cardShape = Rect::Around({}, textCardSize);
  // Asks for the button's own switch, which Appear turns on before the first layout. The text
  // object is switched on by SetUpText only after this measurement.
  if (nextButton->activeSelf()) {
    const Rect button = RectOf(nextButton->Get<TouchableSceneObject>()->collider()->bounds());
    layout.cardShape = HintPlacement::Around(
        layout.cardShape, {button.x - cardCenter.x, button.y - cardCenter.y, button.width, button.height});
  }
  return layout;
}

SceneObject& TutorialPopup::ShownPointer() const { return area_ ? *arrow : *hand; }

void TutorialPopup::OnTutorialButtonClick(ITouchable* sender, TouchAndMouse touch) {
  // Only the first tap gets through. A second one, on another button of the same hint, finds the
  // flag cleared.
  if (!std::exchange(showing_, false)) return;
  TouchHandler usualWork;
  // The handler is copied out here because GiveBackButtons empties the list. For an area no entry
  // matches.
  for (const auto& [button, onClick] : originalOnClicks_) {
    if (button == sender) usualWork = onClick;
  }
  // First, because the callback may isolate the same button again.
  GiveBackButtons();
  sender->onTouchDown = nullptr;
  // Runs when the method ends, so the popup is hidden after both the callback and the button's
  // usual work.
  const ScopeExit hide([this] { TutorialManager::instance().HideTutorial(*this); });
  hint_.callbackAfterClick(&TouchableSceneObject::ObjectOf(sender));
  usualWork(sender, touch);
}

void TutorialPopup::OnRemove() {
  GiveBackButtons();
  TutorialManager::instance().Forget(*this);
}

Vec3 TutorialPopup::AxisVector(PointerAxis pointerAxis) {
  // In clockwise steps of 45 degrees from straight up, in the order of PointerAxis. Index 1 gives
  // about (0.71, 0.71). A value outside the table gives the zero vector.
  constexpr Vec2 kDirections[] = {{0, 1}, {1, 1}, {1, 0}, {1, -1}, {0, -1}, {-1, -1}, {-1, 0}, {-1, 1}};
  const auto index = static_cast<std::size_t>(pointerAxis);
  return index < std::size(kDirections) ? Normalized({kDirections[index], 0}) : Vec3();
}

// Each box reaches from a corner of the dimming plane to the next corner of the window, so the four wind around it and
// block what the plane covers.
void TutorialPopup::TransformColliders(Vec3 windowCenter, Vec3 windowExtents) {
  isoltaionColliders->SetActive(true);
  const Bounds plane = planeMesh->bounds();
  for (int i = 0; i < 4; ++i) {
    // With a plane from (-8, -4.5) to (8, 4.5) and a window reaching 1 each way from the origin,
    // the first box runs from (-8, -4.5) to (-1, 1): centre (-4.5, -1.75), size 7 by 5.5. The
    // second starts at (-8, 4.5) and ends at (1, 1), above the window.
    const Vec2 outer = isoltaionColliders->InverseTransformPoint(plane.center + Vec3(kCorners[i], 0) * plane.extents());
    const Vec2 inner =
        isoltaionColliders->InverseTransformPoint(windowCenter + Vec3(kCorners[(i + 1) % 4], 0) * windowExtents);
    BoxCollider& box = *isoltaionColliders->child(i).Get<BoxCollider>();
    box.center = {(outer + inner) / 2.0f, 0};
    box.size = {glm::abs(outer - inner), kBlockerDepth};
  }
  InputManager::instance().UpdateZSorting();
}

// The plane keeps its outer edge, and opens the window.
void TutorialPopup::TransformBlockerWindow(Vec3 center, Vec3 scale) {
  meshObject->SetActive(true);
  PutAt(buttonWindowBone->object(), center);
  buttonWindowBone->size = Vec2(scale);

  // Read from the mesh that the last call built. It stays the same over repeated calls as long as
  // the window lies inside it.
  const Bounds edge = planeMesh->mesh->bounds();
  // Only the centre is converted. The window's size is used as it is, so the plane must be
  // unscaled.
  const Vec2 hole = planeMesh->object().InverseTransformPoint(center);
  std::vector<MeshVertex> vertices;
  std::vector<std::uint32_t> triangles;
  for (std::uint32_t i = 0; i < 4; ++i) {
    vertices.push_back({.position = {Vec2(edge.center) + kCorners[i] * Vec2(edge.extents()), 0}});
    vertices.push_back({.position = {hole + kCorners[i] * Vec2(scale) / 2.0f, 0}});
    // Even vertices lie on the outer edge, odd ones on the window. Side 0 gives the triangles 0,
    // 2, 1 and 1, 2, 3; side 3 wraps around to vertex 0 and closes the ring.
    const std::uint32_t outer = 2 * i, nextOuter = 2 * ((i + 1) % 4);
    triangles.insert(triangles.end(), {outer, nextOuter, outer + 1, outer + 1, nextOuter, nextOuter + 1});
  }
  planeMesh->mesh = std::make_shared<Mesh>(std::move(vertices), std::move(triangles));
}

void TutorialPopup::TransformPointer(Vec2 tip, bool pointerTypeArrow, PointerAxis pointerAxis) {
  const Vec3 direction = AxisVector(pointerAxis);
  PutAt(*pointerTransform, tip);
  // With x before y, the angle is measured clockwise from straight up. The axis (1, 0) gives -90
  // degrees, which puts the pointer to the right of the tip, pointing left at it.
  pointerTransform->SetLocalEulerAngles({0, 0, -glm::degrees(std::atan2(direction.x, direction.y))});
  SceneObject& pointer = pointerTypeArrow ? *arrow : *hand;
  pointer.Get<SpriteRenderer>()->flipX = HintPlacement::Mirrors(pointerAxis);
  pointer.SetActive(true);
}

void TutorialPopup::SetUpText(const std::string& infoText, Vec2 cardCenter) {
  text->SetText(infoText);
  // From the card's middle to its top left corner: a card of 4 by 2 around (1, 0) puts the origin
  // at (-1, 1).
  PutAt(*textObject, cardCenter + textCardSize * Vec2(-0.5f, 0.5f));
  textObject->SetActive(true);
}

void TutorialArrowTween::EnableTween() {
  constexpr float kHalfCycleSeconds = 0.5f;
  // The resting pose is saved before the tween starts, since the tween moves the pointer relative
  // to it.
  initialPosition_ = object().localPosition();
  initialScale_ = object().localScale();
  tween_ = Tween::Of(object(), kHalfCycleSeconds)
               .LocalPosition(localPositionChange, TweenMode::By)
               .Scale(localScaleChange, TweenMode::By)
               .PingPong(Tween::kForever)
               .Speed(timeScale)
               .WithEase(Ease::SineInOut)
               .RealTime();
}

void TutorialArrowTween::OnHide() {
  // The saved pose means something only once a tween has started. Putting it back keeps the next
  // bob from starting partway through this one, which would let the pointer drift with each
  // showing.
  if (!tween_.IsValid()) return;
  tween_.Destroy();
  object().SetLocalPosition(initialPosition_);
  object().SetLocalScale(initialScale_);
}

}  // namespace fk
