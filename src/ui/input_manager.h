#pragma once

#include <array>
#include <optional>
#include <string_view>
#include <vector>

#include "engine/thread_safe_event.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class Camera;

// The finger that the mouse stands in for.
struct FakedInput {
  static constexpr int kFingerId = 100;

  std::array<TouchAndMouse, 1> touches;
  // 1 while it is being delivered.
  int touchCount = 0;

  TouchAndMouse GetTouch(int /*index*/) const { return touches[0]; }
};

// Hands each finger to the touchable under it that is drawn on top, once a frame: by the Stacking that the renderer
// draws by, so by sorting layer, then sorting order, then depth, and the later made in a tie. Nothing captures a
// finger: it goes to whatever it is over now.
class InputManager : public Object {
 public:
  static constexpr int MAX_CHANGED_TOUCHES = 101;
  static constexpr std::string_view kCameraTag = "qrvPlugin_2D_Camera";

  static InputManager& instance();
  InputManager();

  // Every delivery, after the touchable has had it. The sender is null over empty space. Any thread may join or leave.
  using GlobalEvent = ThreadSafeEvent<ITouchable*, TouchAndMouse>;
  GlobalEvent onTouchBegan;
  GlobalEvent onTouchMoved;
  GlobalEvent onTouchStationary;
  GlobalEvent onTouchEnded;

  // The interface camera. Null, with a warning, in a scene without one.
  Camera* cameraForInputDepth();
  void AssignCamera();

  // The order is renewed when a touchable is added and by UpdateZSorting, and at no other time: one that moves keeps
  // its place until then.
  void addTouchableSprite(ITouchable& touchable);
  void removeTouchableSprite(ITouchable& touchable);
  void removeAnyTouchableSprite(ITouchable& touchable) { removeTouchableSprite(touchable); }
  void UpdateZSorting();

  // The touchable that a finger at this pixel would get, or null.
  ITouchable* getButtonForScreenPosition(Vec2 screenPoint);

  // A touchable that a finger could reach now: its box on the screen, and an uncovered pixel of it.
  struct Hittable {
    TouchableSceneObject* touchable;
    Rect screenRect;
    Vec2 pixel;
  };
  // The one on top first. For tools; it tries a grid of pixels on each touchable.
  std::vector<Hittable> HittableTouchables();
  // The same for one touchable, or none if it cannot be reached.
  std::optional<Hittable> HittableAt(ITouchable& touchable);

  void OnFrame();
  void lookAtTouch(TouchAndMouse touch);
  // Cancels the mouse's touch without delivering anything.
  void ResetTouch();

 private:
  void SceneLoaded();
  void InitMouseToTouch();
  void UpdateMouseToTouch();
  void SetMousePhase(TouchPhase phase);

  // Deliveries to a touchable, which may be null, and then to the global event.
  void Begin(ITouchable* receiver, TouchAndMouse touch, bool real);
  void End(ITouchable* receiver, TouchAndMouse touch, bool real, bool wentDownHere);
  void Continue(ITouchable* receiver, TouchAndMouse touch);
  void Select(int fingerId, ITouchable* touchable, bool withTap);

  Ref<Camera> cameraForInputDepth_;
  // For each finger: who holds it, and whether it went down there and did not slide on.
  std::array<Ref<ITouchable>, MAX_CHANGED_TOUCHES> spriteSelected_;
  std::array<bool, MAX_CHANGED_TOUCHES> spriteSelectedWithTap_{};
  std::vector<Ref<ITouchable>> touchableSprites_;
  FakedInput fakedInput_;
  bool wasMouseDownAndUpInOneFrame_ = false;
};

}  // namespace fk
