/*
 * Follows fingers from the moment they go down and turns their paths into gestures. The touch
 * handlers keep trackedTouches_ up to date, and a tap is decided there, when its finger lifts.
 * OnFrame looks for pinches and swipes, but only after a tracked touch has changed. Each analysis
 * filters the fingers by travel and takes a group out of the tracked ones before it reports
 * through SendGesture, so no finger is used twice. A swipe must be long enough while its finger is
 * still down, since lifting ends the tracking.
 */
#include "ui/touch_gestures.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/clock.h"

namespace fk {
namespace {

Vec2 Unit(Vec2 vector) { return Vec2(Normalized(Vec3(vector, 0))); }

// With a variance of 0.8, a move of (30, 100) has a ratio of 0.3 and is Up, while (90, 100) gives
// 0.9 and 1.11 and is Other. The tests for 0 keep the divisions defined.
SwipeDirection Classify(Vec2 move, float variance) {
  if (move.y != 0 && std::abs(move.x / move.y) <= variance)
    return move.y > 0 ? SwipeDirection::Up : SwipeDirection::Down;
  if (move.x != 0 && std::abs(move.y / move.x) <= variance) {
    return move.x > 0 ? SwipeDirection::Right : SwipeDirection::Left;
  }
  return SwipeDirection::Other;
}

}  // namespace

Vec2 TouchGestures::TrackedTouch::NormalizedTravel() const {
  return Travel() / Vec2(Screen::width(), Screen::height());
}

void TouchGestures::OnCreate() {
  if (onGestureAssigner) onGestureAssigner->OnCreate();
}

void TouchGestures::onTouchBegan(ITouchable*, TouchAndMouse touch) {
  // A finger that slid onto the object is not followed. One that is already tracked keeps its
  // first start time and position.
  if (!touch.touchWasReal || trackedTouches_.contains(touch.fingerId)) return;
  trackedTouches_[touch.fingerId] = {touch.fingerId, Time::game(), {touch.position}};
  wasUpdated_ = true;
}

void TouchGestures::onTouchMoved(ITouchable*, TouchAndMouse touch) {
  const auto found = trackedTouches_.find(touch.fingerId);
  if (found == trackedTouches_.end()) return;
  if (Time::game() - found->second.startTime > maxDuration) {
    trackedTouches_.erase(found);
  } else {
    found->second.positions.push_back(touch.position);
  }
  wasUpdated_ = true;
}

void TouchGestures::onTouchEnded(ITouchable*, TouchAndMouse touch) {
  const auto entry = trackedTouches_.extract(touch.fingerId);
  if (!entry) return;
  const TrackedTouch& tracked = entry.mapped();
  const float duration = Time::game() - tracked.startTime;
  // Both limits apply, so with the defaults a touch of 0.3 seconds is no tap although
  // maxTapDuration is 0.5.
  if (Tracks(GestureType::Tap) && touch.touchWasReal && duration <= maxDuration && duration < maxTapDuration &&
      glm::length(tracked.NormalizedTravel()) < maxTapScreenTravel) {
    SendGesture(GestureType::Tap, tracked.Start(), tracked.Travel());
  }
  wasUpdated_ = true;
}

void TouchGestures::OnFrame() {
  if (!wasUpdated_) return;
  // A finger goes to the first analysis that takes it. If single swipes came before the groups,
  // one finger of a parallel pair would be reported on its own.
  AnalysePinch();
  AnalyseTrippleSwipe();
  AnalyseDoubleSwipe();
  AnalyseSwipe();
  wasUpdated_ = false;
}

TouchGestures::Touches TouchGestures::GetValidSwipes(float minNormalizedTravel, float maxNormalizedTravel) const {
  Touches swipes;
  for (const auto& [finger, touch] : trackedTouches_) {
    const float travel = glm::length(touch.NormalizedTravel());
    if (travel > minNormalizedTravel && (maxNormalizedTravel == 0 || travel < maxNormalizedTravel)) {
      swipes.push_back(touch);
    }
  }
  std::ranges::stable_sort(swipes, std::greater{},
                           [](const TrackedTouch& touch) { return glm::length(touch.Travel()); });
  return swipes;
}

TouchGestures::Touches TouchGestures::GetValidPartnerSwipes(const TrackedTouch& baseTouch, const Touches& selection,
                                                            float targetDot, float maxDeviation) {
  const auto deviation = [&](const TrackedTouch& touch) {
    // The dot product of unit vectors is the cosine of their angle. A deviation below 0.2 from 1
    // means less than about 37 degrees apart, and one below 0.5 from -1 means more than 120.
    return std::abs(targetDot - glm::dot(Unit(baseTouch.Travel()), Unit(touch.Travel())));
  };
  Touches partners;
  for (const TrackedTouch& touch : selection) {
    if (touch.fingerId != baseTouch.fingerId && deviation(touch) < maxDeviation) partners.push_back(touch);
  }
  std::ranges::stable_sort(partners, {}, deviation);
  return partners;
}

TouchGestures::Touches TouchGestures::TakeGroup(size_t fingerCount, float minTravel, float targetDot,
                                                float maxDeviation) {
  const Touches selection = GetValidSwipes(minTravel, 0);
  for (const TrackedTouch& base : selection) {
    Touches group = GetValidPartnerSwipes(base, selection, targetDot, maxDeviation);
    group.insert(group.begin(), base);
    if (group.size() < fingerCount) continue;
    group.resize(fingerCount);
    for (const TrackedTouch& touch : group) trackedTouches_.erase(touch.fingerId);
    return group;
  }
  return {};
}

void TouchGestures::AnalyseSwipe() {
  if (!Tracks(GestureType::Swipe)) return;
  // A maximum deviation of 0 admits no partner, so the group is the longest swipe alone. Another
  // finger's swipe waits for a later update.
  const Touches longest = TakeGroup(1, minSwipeScreenTravel, 0, 0);
  if (!longest.empty()) SendGesture(GestureType::Swipe, longest[0].Start(), longest[0].Travel());
}

void TouchGestures::AnalyseParallelSwipe(GestureType type, size_t fingerCount) {
  while (Tracks(type)) {
    const Touches group = TakeGroup(fingerCount, minSwipeScreenTravel, 1, maxParallelDotDeviation);
    if (group.empty()) return;
    Vec2 sum;
    float length = 0;
    for (const TrackedTouch& touch : group) {
      sum += touch.Travel();
      length += glm::length(touch.Travel());
    }
    // The direction is that of the summed travel and the length is the fingers' mean: travels of
    // (300, 0) and (240, 100) are 300 and 260 long and give a length of 280.
    SendGesture(type, group[0].Start(), Unit(sum) * (length / fingerCount));
  }
}

void TouchGestures::AnalysePinch() {
  while (Tracks(GestureType::Pinch)) {
    const Touches pair = TakeGroup(2, minPinchScreenTravel, -1, maxOpposedDotDeviant);
    if (pair.empty()) return;
    const TrackedTouch &a = pair[0], &b = pair[1];
    // Fingers that go from 200 to 420 pixels apart, by moving 100 and 120, spread and report 220
    // in both parts. Closing by as much reports -220.
    const bool spreads = glm::distance(a.Start(), b.Start()) < glm::distance(a.End(), b.End());
    const float travel = glm::length(a.Travel()) + glm::length(b.Travel());
    SendGesture(GestureType::Pinch, (a.Start() + b.Start()) / 2.0f, Vec2(spreads ? travel : -travel));
  }
}

bool TouchGestures::SendGesture(GestureType type, Vec2 start, Vec2 direction) {
  const bool hasDirection = type != GestureType::Pinch && type != GestureType::Tap;
  onGesture(this, {type, start, direction,
                   hasDirection ? Classify(direction, allowedSwipeDirectionVariance) : SwipeDirection::Other});
  // Without trackMultiple the remaining fingers are dropped too, so the loops that called this
  // find no further group and end.
  if (!trackMultiple) trackedTouches_.clear();
  return trackMultiple;
}

}  // namespace fk
