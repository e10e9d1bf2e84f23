#pragma once

#include <map>
#include <optional>
#include <vector>

#include "engine/component.h"
#include "ui/action_assigner.h"
#include "ui/touchable.h"

namespace fk {

enum class GestureType { Swipe = 1, DoubleSwipe = 2, TrippleSwipe = 4, Pinch = 8, Tap = 16 };
constexpr GestureType operator|(GestureType a, GestureType b) {
  return static_cast<GestureType>(static_cast<int>(a) | static_cast<int>(b));
}

enum class SwipeDirection { Left, Right, Up, Down, Other };

// In pixels. Both parts of a pinch's direction are the fingers' summed travel, negative when they close.
struct Gesture {
  GestureType type;
  Vec2 start;
  Vec2 direction;
  SwipeDirection swipeDetectedDirection;
};

// Recognises taps, swipes and pinches on the touchable of the same object. A swipe is reported as soon as it is long
// enough, and a finger takes part in one gesture at most.
class TouchGestures : public Component, public IBindable {
 public:
  struct TrackedTouch {
    int fingerId = 0;
    float startTime = 0;
    std::vector<Vec2> positions;

    Vec2 Start() const { return positions.front(); }
    Vec2 End() const { return positions.back(); }
    Vec2 Travel() const { return End() - Start(); }
    // As fractions of the screen's width and height.
    Vec2 NormalizedTravel() const;
  };
  using Touches = std::vector<TrackedTouch>;

  Delegate<void(TouchGestures*, Gesture)> onGesture;
  std::optional<ActionAssigner> onGestureAssigner;
  // None at first.
  GestureType trackingMask{};
  // Whether the other fingers are still followed after a gesture.
  bool trackMultiple = true;

  // Seconds of game time. The first limits every gesture, taps included.
  float maxDuration = 0.25f;
  float maxTapDuration = 0.5f;
  // Normalised travel.
  float minSwipeScreenTravel = 0.2f;
  float minPinchScreenTravel = 0.1f;
  float maxTapScreenTravel = 0.05f;
  // The largest ratio of the cross movement to the main one that still has a direction.
  float allowedSwipeDirectionVariance = 0.8f;
  // How far the dot product of two fingers' directions may be from 1, and from -1.
  float maxParallelDotDeviation = 0.2f;
  float maxOpposedDotDeviant = 0.5f;

  // Called by the touchable.
  void onTouchBegan(ITouchable* sender, TouchAndMouse touch);
  void onTouchMoved(ITouchable* sender, TouchAndMouse touch);
  void onTouchEnded(ITouchable* sender, TouchAndMouse touch);

  // Gives whether fingers are still being followed.
  bool SendGesture(GestureType type, Vec2 start, Vec2 direction);
  // The longest first. A maximum of 0 is none.
  Touches GetValidSwipes(float minNormalizedTravel, float maxNormalizedTravel) const;
  // Those that move with the base (a target of 1) or against it (-1), the best first.
  static Touches GetValidPartnerSwipes(const TrackedTouch& baseTouch, const Touches& selection, float targetDot,
                                       float maxDeviation);

  void AnalysePinch();
  void AnalyseTrippleSwipe() { AnalyseParallelSwipe(GestureType::TrippleSwipe, 3); }
  void AnalyseDoubleSwipe() { AnalyseParallelSwipe(GestureType::DoubleSwipe, 2); }
  void AnalyseSwipe();

  void ListMembers(MemberTable& members) override { members.AddField("onGesture", onGesture, &onGestureAssigner); }
  void OnCreate() override;
  void OnFrame() override;

 private:
  bool Tracks(GestureType type) const { return static_cast<int>(trackingMask) & static_cast<int>(type); }
  void AnalyseParallelSwipe(GestureType type, size_t fingerCount);
  // Stops following the first group of that many fingers that move as asked, and gives it; empty when there is none.
  Touches TakeGroup(size_t fingerCount, float minTravel, float targetDot, float maxDeviation);

  std::map<int, TrackedTouch> trackedTouches_;
  bool wasUpdated_ = false;
};

}  // namespace fk
