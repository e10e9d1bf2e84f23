#pragma once

#include <map>
#include <optional>
#include <string>

#include "engine/collider.h"
#include "engine/component.h"
#include "ui/action_assigner.h"
#include "ui/touchable.h"

namespace fk {

class TouchGestures;

// Makes an object with a BoxCollider react to touches: down, up, move, click, double click and drags. A click needs the
// finger to go down and to lift on it, without a drag. What a ClipRect cuts off cannot be touched.
class TouchableSceneObject : public Component, public ITouchable, public IBindable {
 public:
  // In real time, from the first touch down to the second release.
  static constexpr float doubleTapIntervalInSeconds = 0.8f;

  bool sendDragEvents = false;
  // A fraction of the screen's height.
  float dragStartAfterScreenHeightTravel = 0.05f;
  // The record of a drag's start is made up: both flags are false, and its deltas count from the touch down.
  TouchHandler onDragStart;
  TouchHandler onDragMove;
  TouchHandler onDragEnd;

  // The click sound plays only when there is a click handler.
  std::string clickSound;
  std::string touchDownSound;
  std::string touchUpSound;

  std::optional<ActionAssigner> onClickAssigner, onTouchDownAssigner, onTouchUpAssigner, onTouchMoveAssigner,
      onTouchStationaryAssigner, onDoubleClickAssigner, onDragStartAssigner, onDragEndAssigner, onDragMoveAssigner;

  // The object behind a handler's sender.
  static SceneObject& ObjectOf(ITouchable* sender);
  // While a touch's handlers run: what they open, the player asked for.
  static bool handlingTouch() { return handlingTouches_ > 0; }

  bool visible() const override;
  virtual void SetVisible(bool visible);
  bool highlighted() const { return highlighted_; }
  virtual void SetHighlighted(bool highlighted) { highlighted_ = highlighted; }

  float depth() const override;
  // That of the renderer on its object; without one, on the sorting layer of its SortingLayerRoot, in the order in
  // which it was made.
  Stacking stacking() const override;
  bool hitTest(Vec2 screenPoint) override;
  // Of the last hit test that succeeded.
  const RayHit& hit() const { return hit_; }
  // -1 when this one lies on top of the other, or the other is no touchable; 1 when it lies under it.
  int CompareTo(const Object* other) const;
  BoxCollider* collider() const;

  void TouchBegan(TouchAndMouse touch) override;
  void TouchMoved(TouchAndMouse touch) override;
  void TouchStationary(TouchAndMouse touch) override;
  void TouchEnded(TouchAndMouse touch) override;

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;
  void OnRemove() override;

 private:
  static inline int handlingTouches_ = 0;

  struct Finger {
    Vec2 touchDownPosition;
    float touchDownTime = 0;
    bool dragging = false;
  };

  void TestDragStart(const TouchAndMouse& touch);
  void BeginDoubleTap();
  void EndDoubleTap(const TouchAndMouse& touch);

  uint64_t serial_ = NextStackingSerial();
  Ref<TouchGestures> touchGestures_;
  mutable Ref<BoxCollider> collider_;
  bool highlighted_ = false;
  RayHit hit_;
  std::optional<double> doubleTapFirstTapTime_;
  bool doubleTapFirstTapEnded_ = false;
  std::map<int, Finger> fingers_;
};

}  // namespace fk
