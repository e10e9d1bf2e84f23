#pragma once

#include <functional>

#include "engine/component.h"
#include "engine/tween.h"

namespace fk {

// An entrance: the object jumps to a start pose and then moves back to where it rests. It plays on real time, so that
// a screen shown while game time stands still does not stay in its start pose.
class UIAppearTweener : public Component {
 public:
  // Whenever the object is shown; otherwise the owner calls EnableTweens.
  bool executeAutomatically = true;
  float initialDelay = 0;
  float duration = 0.3f;
  Ease easeType = Ease::BackOut;
  Vec3 positionOffsetOnStart;
  float scaleFactorOnStart = 1;
  // The point about which the start pose is scaled.
  Vec3 centerOffset;
  // Unless it is -1, the next EnableTweens starts something only at this Time::unscaled().
  float onlyStartTweenIfTime = -1;

  // Nothing starts for an object that was hidden in this same frame.
  void EnableTweens();
  // Drops any entrance and takes the current position as the one to rest at.
  void OnReposition();
  // For an owner that has moved or scaled the object.
  void ExternalRepositionOrScale();
  void ForceStopTweening();
  // Where the object will rest when its entrance is over, in its parent's space.
  Vec3 restingLocalPosition() const;

  void OnShow() override;
  void OnHide() override;
  void OnRemove() override;

 private:
  Routine Enter();
  void ApplyStartPose();
  void OnScreenChanged();

  Vec3 initialPosition_;
  Vec3 initialScale_{1, 1, 1};
  bool isConfigured_ = false;
  bool hasEverTweened_ = false;
  Tween tween_;
  // Runs from the arming until the tween plays.
  RoutineHandle starter_;
  float disableTime_ = -1;
};

// Tweens the x and y of a vector and leaves its z to others.
class Vector3XYTweenProperty : public TweenProperty {
 public:
  Vector3XYTweenProperty(std::function<Vec3()> getter, std::function<void(Vec3)> setter, Vec2 endValue,
                         TweenMode mode = TweenMode::To);
  // Of "localPosition", "position" or "localScale". Any other name throws.
  Vector3XYTweenProperty(SceneObject& target, std::string_view propertyName, Vec2 endValue,
                         TweenMode mode = TweenMode::To);

  void Begin() override;
  void Apply(float progress) override;

 private:
  std::function<Vec3()> getter_;
  std::function<void(Vec3)> setter_;
  Vec2 originalEndValue_;
  TweenMode mode_;
  Vec2 startValue_;
  Vec2 diffValue_;
};

}  // namespace fk
