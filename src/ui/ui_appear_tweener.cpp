/*
 * Plays an entrance by putting an object in a start pose and tweening it back to the rest pose
 * kept in initialPosition_ and initialScale_. EnableTweens records that pose, builds a paused
 * tween and starts a routine that plays it a frame later. Whatever destroys the tween stops the
 * routine first, as it would otherwise go on to play a tween that is gone. A separate tween
 * property moves two axes of a vector through a getter and a setter.
 */
#include "ui/ui_appear_tweener.h"

#include <stdexcept>

#include "engine/clock.h"
#include "engine/scene_object.h"
#include "ui/camera_2d_positioner.h"
#include "ui/positioners.h"

namespace fk {
namespace {

constexpr float kAnyTime = -1;

struct VectorProperty {
  std::string_view name;
  Vec3 (SceneObject::*get)() const;
  void (SceneObject::*set)(Vec3);
};
constexpr VectorProperty kVectorProperties[] = {
    {"localPosition", &SceneObject::localPosition, &SceneObject::SetLocalPosition},
    {"position", &SceneObject::position, &SceneObject::SetPosition},
    {"localScale", &SceneObject::localScale, &SceneObject::SetLocalScale},
};

}  // namespace

void UIAppearTweener::OnShow() {
  if (executeAutomatically) EnableTweens();
}

void UIAppearTweener::OnHide() {
  disableTime_ = Time::unscaled();
  starter_.Stop();
  // Without a tween the object is left where it is, as the stored pose may be older than its
  // present place.
  if (!tween_.IsValid()) return;
  tween_.Destroy();
  object().SetLocalPosition(initialPosition_);
  object().SetLocalScale(initialScale_);
}

void UIAppearTweener::OnRemove() { Camera2DPositioner::RemoveOnReposition({this, &UIAppearTweener::OnScreenChanged}); }

Vec3 UIAppearTweener::restingLocalPosition() const {
  return isConfigured_ ? initialPosition_ : object().localPosition();
}

void UIAppearTweener::OnReposition() {
  starter_.Stop();
  tween_.Destroy();
  initialPosition_ = object().localPosition();
  // A destroyed tween may have left the scale half way, so the resting one is put back.
  object().SetLocalScale(initialScale_);
  isConfigured_ = true;
}

// A positioner sets one axis only, and the others must not be left where a running entrance has them.
void UIAppearTweener::OnScreenChanged() {
  if (tween_.IsValid()) {
    object().SetLocalPosition(initialPosition_);
    for (ScreenPositioner* positioner : object().GetAll<ScreenPositioner>()) positioner->OnReposition();
  }
  OnReposition();
}

void UIAppearTweener::EnableTweens() {
  if (!isShown()) return;
  // Armed again in mid-flight, it would otherwise come to rest where it is now.
  ForceStopTweening();
  // Read only after the stop above, which brings a running entrance to its end and so the scale to
  // its resting value.
  initialScale_ = object().localScale();
  // Once a reposition has set isConfigured_, later armings take the other branch and do not
  // register again.
  if (!isConfigured_ && object().Get<IKeepAtPositioner>()) {
    Camera2DPositioner::AddOnReposition({this, &UIAppearTweener::OnScreenChanged});
  } else {
    OnReposition();
  }

  const float now = Time::unscaled();
  // The condition is used up even if nothing starts: set to 12.5, it lets a call at 12.5 through
  // and stops one at 12.6, and is -1 after either.
  const float requiredTime = std::exchange(onlyStartTweenIfTime, kAnyTime);
  if (disableTime_ == now || (requiredTime != kAnyTime && requiredTime != now)) return;
  tween_ = Tween::Of(object(), duration)
               .LocalPosition(initialPosition_)
               .Scale(initialScale_)
               .WithEase(easeType)
               .Delay(initialDelay)
               .RealTime();
  tween_.Pause();
  hasEverTweened_ = true;
  // Enter applies the start pose for automatic entrances only, so here it is taken at once.
  if (!executeAutomatically) ApplyStartPose();
  starter_ = StartRoutine(Enter());
}

// A routine and not per-frame callbacks, so that the rows of a long list cost nothing at rest.
Routine UIAppearTweener::Enter() {
  if (executeAutomatically) {
    // Others may still place the object in this frame.
    co_await EndOfFrame();
    ApplyStartPose();
  }
  co_await NextFrame();
  tween_.Play();
}

void UIAppearTweener::ApplyStartPose() {
  object().SetLocalScale(initialScale_ * Vec3(scaleFactorOnStart, scaleFactorOnStart, 1));
  // The last term keeps the centre in place while the object is scaled: with a factor of 0.5 and a
  // centre 10 to the right, the object starts 5 further right.
  object().SetLocalPosition(initialPosition_ + positionOffsetOnStart + centerOffset * (1 - scaleFactorOnStart));
}

void UIAppearTweener::ExternalRepositionOrScale() {
  // Before the first entrance the present scale is the owner's and becomes the resting one. Later
  // it may be that of a running entrance, so the stored scale stays and OnReposition restores it.
  if (!hasEverTweened_) initialScale_ = object().localScale();
  const bool wasConfigured = isConfigured_;
  OnReposition();
  // Left set by a call before the first arming, the flag would keep EnableTweens from registering
  // with the camera positioner.
  isConfigured_ = wasConfigured;
}

void UIAppearTweener::ForceStopTweening() {
  starter_.Stop();
  // Destroy alone would leave the object part way, so the tween is first taken to its end.
  tween_.Complete();
  tween_.Destroy();
}

Vector3XYTweenProperty::Vector3XYTweenProperty(std::function<Vec3()> getter, std::function<void(Vec3)> setter,
                                               Vec2 endValue, TweenMode mode)
    : getter_(std::move(getter)), setter_(std::move(setter)), originalEndValue_(endValue), mode_(mode) {}

Vector3XYTweenProperty::Vector3XYTweenProperty(SceneObject& target, std::string_view propertyName, Vec2 endValue,
                                               TweenMode mode)
    : originalEndValue_(endValue), mode_(mode) {
  const auto* const property = std::ranges::find(kVectorProperties, propertyName, &VectorProperty::name);
  if (property == std::end(kVectorProperties)) throw std::invalid_argument("no vector " + std::string(propertyName));
  // The pointer to the table row may be captured, since the table is static and outlives both
  // functions.
  getter_ = [object = Ref(target), property] { return (*object.*property->get)(); };
  setter_ = [object = Ref(target), property](Vec3 value) { (*object.*property->set)(value); };
}

// With a current x of 2 and an end value of 10, To starts at 2 and adds 8, From starts at 10 and
// adds -8, and By starts at 2 and adds 10.
void Vector3XYTweenProperty::Begin() {
  const Vec2 current(getter_());
  startValue_ = mode_ == TweenMode::From ? originalEndValue_ : current;
  const Vec2 end = mode_ == TweenMode::From ? current : originalEndValue_;
  diffValue_ = mode_ == TweenMode::By ? end : end - startValue_;
}

void Vector3XYTweenProperty::Apply(float progress) { setter_(Vec3(startValue_ + diffValue_ * progress, getter_().z)); }

}  // namespace fk
