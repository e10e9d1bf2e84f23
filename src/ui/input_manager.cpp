/*
 * Turns fingers, or the mouse when no finger is down, into calls on the touchable that lies on
 * top. Each frame OnFrame advances the mouse's made-up touch and hands the touches to lookAtTouch,
 * which compares what lies under the touch with what that finger held before and answers with
 * Begin, Continue or End. The list of touchables is kept with the topmost first, so the first hit
 * wins. That order holds only if UpdateZSorting runs after a touchable's depth changes.
 */
#include "ui/input_manager.h"

#include <algorithm>

#include "core/manager_component.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/render/camera.h"
#include "engine/singleton.h"
#include "ui/touchable_scene_object.h"

namespace fk {
namespace {

// The click that opened the window is not meant for the game.
constexpr float kIgnoreMouseUntil = 0.05f;

}  // namespace

InputManager& InputManager::instance() { return Singleton<InputManager>(); }

InputManager::InputManager() {
  // Leaves the mouse touch in the Ended phase, from which UpdateMouseToTouch waits for a press.
  InitMouseToTouch();
  ManagerComponent& hub = ManagerComponent::instance();
  hub.onUpdate.Add(this, &InputManager::OnFrame);
  hub.onSceneLoaded.Add(this, &InputManager::SceneLoaded);
  SceneLoaded();
}

void InputManager::SceneLoaded() { ManagerComponent::StaticQueueEvent({this, &InputManager::AssignCamera}); }

// Searches again whenever no camera is held, so it also serves callers that come before the queued
// search. The result can still be null, and each failed search logs its warning.
Camera* InputManager::cameraForInputDepth() {
  if (!cameraForInputDepth_) AssignCamera();
  return cameraForInputDepth_;
}

void InputManager::AssignCamera() {
  const SceneObject* const tagged = FindWithTag(kCameraTag);
  cameraForInputDepth_ = tagged ? tagged->Get<Camera>() : nullptr;
  if (!tagged) {
    LogWarning("No scene object has the tag '{}'", kCameraTag);
  } else if (!cameraForInputDepth_) {
    LogWarning("{} does not have a camera component", tagged->Path());
  }
}

void InputManager::addTouchableSprite(ITouchable& touchable) {
  touchableSprites_.emplace_back(touchable);
  UpdateZSorting();
}

// Erasing keeps the order of the rest, so no sorting is needed. A touchable that is not listed is
// ignored.
void InputManager::removeTouchableSprite(ITouchable& touchable) {
  const auto found = std::ranges::find(touchableSprites_, &touchable, &Ref<ITouchable>::get);
  if (found != touchableSprites_.end()) touchableSprites_.erase(found);
}

// Also drops the entries whose touchable is gone. The stacking of each is read once, before
// sorting, and the sort is skipped when the order already holds.
void InputManager::UpdateZSorting() {
  std::vector<std::pair<Stacking, Ref<ITouchable>>> stacked;
  stacked.reserve(touchableSprites_.size());
  for (Ref<ITouchable>& touchable : touchableSprites_) {
    if (touchable) stacked.emplace_back(touchable->stacking(), std::move(touchable));
  }
  // The one drawn on top first. No two touchables share a serial, so there are no ties.
  const auto isOnTop = [](const auto& a, const auto& b) { return IsBelow(b.first, a.first); };
  if (!std::ranges::is_sorted(stacked, isOnTop)) std::ranges::sort(stacked, isOnTop);
  touchableSprites_.clear();
  for (auto& [stacking, touchable] : stacked) touchableSprites_.push_back(std::move(touchable));
}

ITouchable* InputManager::getButtonForScreenPosition(Vec2 screenPoint) {
  for (ITouchable* touchable : touchableSprites_) {
    if (touchable && touchable->visible() && touchable->hitTest(screenPoint)) return touchable;
  }
  return nullptr;
}

std::vector<InputManager::Hittable> InputManager::HittableTouchables() {
  std::vector<Hittable> found;
  for (ITouchable* entry : touchableSprites_) {
    if (std::optional<Hittable> hittable = entry ? HittableAt(*entry) : std::nullopt) found.push_back(*hittable);
  }
  return found;
}

// Finds a pixel at which a touch would really reach this touchable, with its rectangle clipped to
// the screen. Gives nothing if it is hidden, off the screen or covered at all the tried points.
std::optional<InputManager::Hittable> InputManager::HittableAt(ITouchable& entry) {
  // From the middle outwards.
  static constexpr float kShares[] = {0.5f, 0.3f, 0.7f, 0.1f, 0.9f, 0.02f, 0.98f};
  auto* const touchable = dynamic_cast<TouchableSceneObject*>(&entry);
  if (!touchable || !touchable->visible() || !touchable->collider() || !cameraForInputDepth()) return std::nullopt;
  const Bounds box = touchable->collider()->bounds();
  // The check above has already fetched the camera through the accessor, so the field can be used
  // directly.
  const Vec2 low = glm::max(Vec2(cameraForInputDepth_->WorldToScreenPoint(box.min())), Vec2(0));
  const Vec2 high =
      glm::min(Vec2(cameraForInputDepth_->WorldToScreenPoint(box.max())), Vec2(Screen::width(), Screen::height()));
  const Rect rect{low.x, low.y, high.x - low.x, high.y - low.y};
  // A box wholly off the screen ends here: from x -300 to -50, the low side is raised to 0 and the
  // width becomes -50.
  if (rect.width <= 0 || rect.height <= 0) return std::nullopt;
  for (const float y : kShares) {
    for (const float x : kShares) {
      // A rectangle from x 100 with a width of 200 is tried at 200, 160, 240, 120, 280, 104 and
      // 296, first along its middle row.
      const Vec2 pixel = rect.min() + rect.size() * Vec2(x, y);
      if (touchable->hitTest(pixel) && getButtonForScreenPosition(pixel) == touchable)
        return Hittable{touchable, rect, pixel};
    }
  }
  return std::nullopt;
}

void InputManager::OnFrame() {
  // Advanced even while fingers are down, so that its phase keeps up with the mouse; it is passed
  // on only when there are none.
  UpdateMouseToTouch();
  const std::vector<Touch>& fingers = Input::Game().touches;
  for (const Touch& finger : fingers) {
    lookAtTouch({.isReal = true,
                 .fingerId = finger.fingerId,
                 .position = finger.position,
                 .deltaPosition = finger.deltaPosition,
                 .deltaTime = Time::unscaledDelta(),
                 .timeDelta = Time::game(),
                 .phase = finger.phase});
  }
  if (fingers.empty() && fakedInput_.touchCount > 0) lookAtTouch(fakedInput_.GetTouch(0));
}

void InputManager::SetMousePhase(TouchPhase phase) {
  TouchAndMouse& touch = fakedInput_.touches[0];
  touch.phase = phase;
  touch.timeDelta = Time::game();
  touch.deltaTime = Time::delta();
}

void InputManager::InitMouseToTouch() {
  fakedInput_.touches[0] = {.fingerId = FakedInput::kFingerId, .position = Input::Game().mousePosition};
  SetMousePhase(TouchPhase::Ended);
}

void InputManager::ResetTouch() {
  SetMousePhase(TouchPhase::Canceled);
  fakedInput_.touchCount = 0;
}

// Makes one phase per frame out of the mouse: Began on the press, Moved or Stationary while it is
// held, Ended on release, and Canceled while idle. A press and release within one frame give Began
// now and Ended in the next frame, so that a quick click still has both.
void InputManager::UpdateMouseToTouch() {
  const InputState& input = Input::Game();
  TouchAndMouse& touch = fakedInput_.touches[0];
  if (touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled) {
    if (input.mouseWentDown && Time::game() > kIgnoreMouseUntil && !wasMouseDownAndUpInOneFrame_) {
      InitMouseToTouch();
      SetMousePhase(TouchPhase::Began);
      fakedInput_.touchCount = 1;
      wasMouseDownAndUpInOneFrame_ = input.mouseWentUp;
    } else if (touch.phase == TouchPhase::Ended) {
      // Ended has had its frame; without this the same release would be reported again.
      ResetTouch();
    }
    return;
  }

  // Taken before the position is overwritten below, or it would always be zero.
  touch.deltaPosition = input.mousePosition - touch.position;
  if (input.mousePosition != touch.position) {
    touch.position = input.mousePosition;
    SetMousePhase(TouchPhase::Moved);
  } else if (touch.phase != TouchPhase::Stationary) {
    SetMousePhase(TouchPhase::Stationary);
  }
  // Comes last, so that a release wins over a move in the same frame, with the position already
  // brought up to date.
  if (std::exchange(wasMouseDownAndUpInOneFrame_, false) || input.mouseWentUp) SetMousePhase(TouchPhase::Ended);
}

void InputManager::Select(int fingerId, ITouchable* touchable, bool withTap) {
  spriteSelected_[fingerId] = touchable;
  spriteSelectedWithTap_[fingerId] = withTap;
}

// A handler that throws must not leave a finger held, so each call is guarded by itself.
void InputManager::Begin(ITouchable* receiver, TouchAndMouse touch, bool real) {
  touch.touchWasReal = touch.touchDownWasInThisElement = real;
  if (receiver) Guarded("a touch down", [&] { receiver->TouchBegan(touch); });
  Guarded("a touch down", [&] { onTouchBegan.Raise(receiver, touch); });
}

// `real` tells a lifted finger from one that merely slid away, and `wentDownHere` whether the
// touch began on this receiver. The event is raised even without a receiver.
void InputManager::End(ITouchable* receiver, TouchAndMouse touch, bool real, bool wentDownHere) {
  touch.touchWasReal = real;
  touch.touchDownWasInThisElement = wentDownHere;
  if (receiver) Guarded("a touch up", [&] { receiver->TouchEnded(touch); });
  Guarded("a touch up", [&] { onTouchEnded.Raise(receiver, touch); });
}

void InputManager::Continue(ITouchable* receiver, TouchAndMouse touch) {
  touch.touchWasReal = true;
  touch.touchDownWasInThisElement = spriteSelectedWithTap_[touch.fingerId];
  const bool moved = touch.phase == TouchPhase::Moved;
  Guarded("a touch move", [&] {
    if (receiver) moved ? receiver->TouchMoved(touch) : receiver->TouchStationary(touch);
    (moved ? onTouchMoved : onTouchStationary).Raise(receiver, touch);
  });
}

void InputManager::lookAtTouch(TouchAndMouse touch) {
  const int finger = touch.fingerId;
  // The finger's id is the index into the per-finger arrays, so ids beyond them are dropped.
  if (finger < 0 || finger >= MAX_CHANGED_TOUCHES) return;
  // Objects die at the end of a frame, so these two outlive the handlers.
  ITouchable* const under = getButtonForScreenPosition(touch.position);
  ITouchable* const held = spriteSelected_[finger];
  const bool withTap = spriteSelectedWithTap_[finger];

  switch (touch.phase) {
    case TouchPhase::Began:
      if (held && !under) End(held, touch, false, withTap);
      Select(finger, under, true);
      Begin(under, touch, true);
      break;
    case TouchPhase::Moved:
    case TouchPhase::Stationary:
      // A finger pressed on A that slides to B ends A and begins B, both as not real. Lifted
      // there, B gets a real end, but with touchDownWasInThisElement false. Sliding back to A does
      // not make it a tap again, since Select stores false.
      if (under == held) {
        Continue(held, touch);
      } else {
        End(held, touch, false, withTap);
        Select(finger, under, false);
        Begin(under, touch, false);
      }
      break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
      // A touch that ends over something while holding nothing gives it a Begin first, so that the
      // receiver sees a pair. In the other case the end goes to what was held, even if something
      // else now lies under the finger.
      if (under && !held) {
        Begin(under, touch, false);
        End(under, touch, true, false);
      } else {
        End(held, touch, true, withTap);
      }
      // Lets go of the receiver, so that the next touch with this id starts with nothing held.
      Select(finger, nullptr, false);
      break;
  }
}

}  // namespace fk
