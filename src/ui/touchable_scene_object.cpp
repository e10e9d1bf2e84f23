/*
 * Turns the touches that the input manager delivers to an object into handler calls, sounds,
 * highlighting, clicks, double clicks and drags. OnCreate registers the object and OnRemove takes
 * it off again; in between, hitTest and stacking tell whether a touch falls on it and what lies on
 * top. Each finger has its own record in fingers_, made when it goes down and read by later moves
 * and the release to tell a drag from a click. The double tap state is one per object, whichever
 * fingers tap. Touches are also passed on to a TouchGestures on the same object.
 */
#include "ui/touchable_scene_object.h"

#include "engine/application.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/scope_exit.h"
#include "engine/singleton.h"
#include "ui/audio_manager.h"
#include "ui/input_manager.h"
#include "ui/touch_gestures.h"

namespace fk {
namespace {

void Play(const std::string& sound) {
  if (!sound.empty()) AudioManager::instance().PlaySound(sound);
}

// Walks from the object itself up to the root. The point is in world space and is converted into
// the space of each object that has a clip, and a single shown clip that leaves it out is enough.
bool IsClipped(const SceneObject& object, Vec3 point) {
  for (const SceneObject* above = &object; above; above = above->parent()) {
    const ClipRect* const clip = above->Get<ClipRect>();
    if (clip && clip->isShown() && !clip->rect.Contains(Vec2(above->InverseTransformPoint(point)))) return true;
  }
  return false;
}

}  // namespace

SceneObject& TouchableSceneObject::ObjectOf(ITouchable* sender) {
  return Ref<Component>(dynamic_cast<Component*>(sender))->object();
}

void TouchableSceneObject::ListMembers(MemberTable& members) {
  members.AddField("onClick", onClick, &onClickAssigner);
  members.AddField("onTouchDown", onTouchDown, &onTouchDownAssigner);
  members.AddField("onTouchUp", onTouchUp, &onTouchUpAssigner);
  members.AddField("onTouchMove", onTouchMove, &onTouchMoveAssigner);
  members.AddField("onTouchStationary", onTouchStationary, &onTouchStationaryAssigner);
  members.AddField("onDoubleClick", onDoubleClick, &onDoubleClickAssigner);
  members.AddField("onDragStart", onDragStart, &onDragStartAssigner);
  members.AddField("onDragEnd", onDragEnd, &onDragEndAssigner);
  members.AddField("onDragMove", onDragMove, &onDragMoveAssigner);
}

void TouchableSceneObject::OnCreate() {
  // A handler that is to be assigned from data has to be both in this list and in ListMembers.
  for (auto* assigner :
       {&onClickAssigner, &onTouchDownAssigner, &onTouchUpAssigner, &onTouchMoveAssigner, &onTouchStationaryAssigner,
        &onDoubleClickAssigner, &onDragStartAssigner, &onDragEndAssigner, &onDragMoveAssigner}) {
    if (*assigner) (*assigner)->OnCreate();
  }
  InputManager::instance().addTouchableSprite(*this);
  // Looked up only here, so a TouchGestures that is added later gets no touches from this object.
  touchGestures_ = object().Get<TouchGestures>();
}

void TouchableSceneObject::OnRemove() {
  if (auto* input = SingletonIfAny<InputManager>()) input->removeAnyTouchableSprite(*this);
}

bool TouchableSceneObject::visible() const { return object().activeInHierarchy(); }

void TouchableSceneObject::SetVisible(bool visible) { object().SetActive(visible); }

BoxCollider* TouchableSceneObject::collider() const {
  if (!collider_) collider_ = object().Get<BoxCollider>();
  return collider_;
}

float TouchableSceneObject::depth() const {
  const Camera* const camera = InputManager::instance().cameraForInputDepth();
  if (!camera) return 0;
  const BoxCollider* const box = collider();
  return object().TransformPoint(box ? box->center : Vec3()).z - camera->object().position().z;
}

bool TouchableSceneObject::hitTest(Vec2 screenPoint) {
  const Camera* const camera = InputManager::instance().cameraForInputDepth();
  // The call to collider() also fills collider_, which the next line relies on.
  if (!camera || !(camera->cullingMask & MaskOf(object().layer)) || !collider()) return false;
  const auto hit = collider_->Raycast(camera->ScreenPointToRay(screenPoint));
  if (!hit || IsClipped(object(), hit->point)) return false;
  hit_ = *hit;
  return true;
}

Stacking TouchableSceneObject::stacking() const {
  const float distance = depth();
  if (const Renderer* const drawn = object().Get<Renderer>()) return drawn->stacking(distance);
  const SortingLayerRoot* const root = object().GetInParents<SortingLayerRoot>();
  return {.layer = root ? SortingLayerIndex(root->layerName) : 0, .distance = distance, .serial = serial_};
}

int TouchableSceneObject::CompareTo(const Object* other) const {
  const auto* const touchable = dynamic_cast<const ITouchable*>(other);
  if (!touchable || IsBelow(touchable->stacking(), stacking())) return -1;
  return IsBelow(stacking(), touchable->stacking()) ? 1 : 0;
}

void TouchableSceneObject::TouchBegan(TouchAndMouse touch) {
  // A count and not a flag, shared by all touchables: if a handler causes another touch to be
  // handled, the end of the inner one does not clear the state of the outer one.
  ++handlingTouches_;
  const ScopeExit handled([] { --handlingTouches_; });
  if (touch.touchWasReal) SetHighlighted(true);
  // Also done for a finger that slid onto the object, so its drag is measured from where it came
  // in. Storing a new record clears an earlier drag.
  if (sendDragEvents) fingers_[touch.fingerId] = {touch.position, Time::unscaled()};
  if (touch.touchWasReal && onDoubleClick) BeginDoubleTap();
  onTouchDown(this, touch);
  Play(touchDownSound);
  // The sender may be null because TouchGestures does not use it.
  if (touchGestures_) touchGestures_->onTouchBegan(nullptr, touch);
}

void TouchableSceneObject::TouchMoved(TouchAndMouse touch) {
  if (touchGestures_) touchGestures_->onTouchMoved(nullptr, touch);
  onTouchMove(this, touch);
  if (!sendDragEvents) return;
  // The move that passes the threshold sends onDragStart alone, and onDragMove begins with the one
  // after it.
  if (fingers_[touch.fingerId].dragging) {
    onDragMove(this, touch);
  } else {
    TestDragStart(touch);
  }
}

void TouchableSceneObject::TouchStationary(TouchAndMouse touch) { onTouchStationary(this, touch); }

void TouchableSceneObject::TouchEnded(TouchAndMouse touch) {
  ++handlingTouches_;
  const ScopeExit handled([] { --handlingTouches_; });
  Finger& finger = fingers_[touch.fingerId];
  // Evaluated anew at each use, because the drag test below, or a handler, can change the answer
  // during this call.
  const auto isDragging = [&] { return sendDragEvents && finger.dragging; };
  const bool isTap = touch.touchWasReal && touch.touchDownWasInThisElement;

  // A quick flick may pass the threshold only at its release. It then gets a drag start and a drag
  // end here, and no click.
  if (sendDragEvents && !finger.dragging) TestDragStart(touch);
  SetHighlighted(false);
  // Comes before the click, so the second tap sends onDoubleClick and then onClick. The first tap
  // has already sent its own click.
  if (isTap && onDoubleClick && doubleTapFirstTapTime_) EndDoubleTap(touch);
  if (touchGestures_) touchGestures_->onTouchEnded(nullptr, touch);
  if (isTap && onClick && !isDragging()) {
    onClick(this, touch);
    Play(clickSound);
  }
  if (isDragging()) {
    onDragEnd(this, touch);
    finger.dragging = false;
  }
  onTouchUp(this, touch);
  Play(touchUpSound);
}

void TouchableSceneObject::TestDragStart(const TouchAndMouse& touch) {
  Finger& finger = fingers_[touch.fingerId];
  const Vec2 travel = touch.position - finger.touchDownPosition;
  // Sideways travel is measured against the height as well. On a screen 2000 pixels high, 0.05
  // lets a finger move 100 pixels in any direction before a drag starts.
  if (glm::length(travel) / Screen::height() <= dragStartAfterScreenHeightTravel) return;
  SetHighlighted(false);
  finger.dragging = true;
  onDragStart(this, {.fingerId = touch.fingerId,
                     .position = touch.position,
                     .deltaPosition = travel,
                     .deltaTime = Time::unscaled() - finger.touchDownTime,
                     .timeDelta = Time::unscaled()});
}

// Taps down at 0.0, up at 0.1, down at 0.4 and up at 0.5 seconds make a double click: the second
// touch down keeps the first time, and the second release finds the first tap ended. With the last
// release at 0.9 there is none, and the next touch down starts over.
void TouchableSceneObject::BeginDoubleTap() {
  if (doubleTapFirstTapTime_ && Time::real() - *doubleTapFirstTapTime_ < doubleTapIntervalInSeconds) return;
  doubleTapFirstTapTime_ = Time::real();
  doubleTapFirstTapEnded_ = false;
}

void TouchableSceneObject::EndDoubleTap(const TouchAndMouse& touch) {
  const bool inTime = Time::real() - *doubleTapFirstTapTime_ < doubleTapIntervalInSeconds;
  if (inTime && !doubleTapFirstTapEnded_) {
    doubleTapFirstTapEnded_ = true;
    return;
  }
  // Cleared before the handler runs, so a third tap begins a new pair instead of completing
  // another double click.
  doubleTapFirstTapTime_.reset();
  doubleTapFirstTapEnded_ = false;
  if (inTime) onDoubleClick(this, touch);
}

}  // namespace fk
