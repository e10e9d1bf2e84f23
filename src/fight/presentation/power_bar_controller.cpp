/*
 * Runs the bar from display to result. Show picks the sweet spot and freezes the pointer,
 * StartPointer sets it moving, and the sweep ends either through StopPointer, called from outside,
 * or in OnLateFrame when the allowed cycles are up. Power is 0 to 1 while it is measured and
 * labelled, and is stretched to -1 to 1 only on leaving StopPointer. Hide runs as a delayed
 * routine, which a new Show cancels.
 */
#include "fight/presentation/power_bar_controller.h"

#include <cmath>

#include "engine/animation/animator.h"
#include "engine/random.h"
#include "engine/render/renderer.h"
#include "engine/scene.h"
#include "engine/tween.h"

namespace fk {
namespace {

constexpr float kLargestOffset = 0.3f;
constexpr float kSlowestPointer = 0.9f;
constexpr float kFastestPointer = 1.1f;
// Full power within 0.06 of the sweet spot, and none beyond 0.25.
constexpr float kPowerSlope = 100.0f / 19;
constexpr float kPowerBias = 25.0f / 19;
constexpr float kPerfectFrom = 0.99999f;
constexpr float kGoodFrom = 0.15f;
constexpr float kLingerSeconds = 0.5f;
// Of the clip "out", after which there is nothing left to see.
constexpr float kVisibleShareOfExit = 0.75f;

// The label starts behind the pointer and in front of the bar, and leans less than the pointer does.
constexpr float kLabelSetBack = 0.6f;
constexpr float kLabelLift = 0.2f;
constexpr float kLabelStraightening = 0.7f;

constexpr float kLabelGrowSeconds = 0.15f;
constexpr float kLabelHoldSeconds = 0.4f;
constexpr float kLabelShrinkSeconds = 0.25f;
constexpr float kLabelDriftSeconds = 0.8f;
constexpr float kLabelDrift = 0.5f;
constexpr float kLabelExit = 1.5f;
constexpr float kLabelFinalScale = 0.1f;

Animator& AnimatorOf(const SceneObject& object) { return *Ref(object.Get<Animator>()); }

}  // namespace

Animator& PowerBarController::pointer() const { return AnimatorOf(*powerBarPointer); }

float PowerBarController::CalculatePowerValue(float zeroToOneValue, float offset) {
  const float place = zeroToOneValue - offset;
  const float closeness = place < 0.5f ? place : 1 - place;
  return Clamp01(closeness * kPowerSlope - kPowerBias);
}

float PowerBarController::ValueAtPointer() const {
  const AnimatorStateInfo state = pointer().GetCurrentAnimatorStateInfo();
  if (!state.IsName("cycle")) return 0;
  const float phase = std::fmod(state.normalizedTime, 1.0f);
  // Folds the cycle into a place on the bar: phases 0.25 and 0.75 both give 0.5, and phase 0.5
  // gives the far end, 1.
  return CalculatePowerValue(2 * std::min(phase, 1 - phase), powerBarOffset);
}

void PowerBarController::Show() {
  powerBarOffset = Random::Range(-kLargestOffset, kLargestOffset);
  powerBarInsideRenderer->material()->textureOffset = {0, -powerBarOffset};
  // A Hide still waiting from the last use would switch the bar off again.
  StopAllRoutines();
  powerBar->SetActive(true);
  AnimatorOf(*powerBar).Play("in", 0);
  pointer().Play("cycle", 0);
  pointer().speed = 0;
}

void PowerBarController::StartPointer(StrengthChosen currAbilityChosenDelegate, int currChosenAbilityId) {
  pointer().SetEnabled(true);
  pointer().Play("cycle");
  pointer().speed = Random::Range(kSlowestPointer, kFastestPointer);
  chosenAbilityId_ = currChosenAbilityId;
  abilityStrengthChosenDelegate_ = std::move(currAbilityChosenDelegate);
  waitForAnimationToPlayAndDisable_ = true;
}

void PowerBarController::OnLateFrame() {
  if (!waitForAnimationToPlayAndDisable_) return;
  const AnimatorStateInfo state = pointer().GetCurrentAnimatorStateInfo();
  if (!state.IsName("cycle") || state.normalizedTime < static_cast<float>(timesToPlayPowerbarAnimation)) return;

  // Cleared before the delegate runs, so a StartPointer called from there is not undone.
  waitForAnimationToPlayAndDisable_ = false;
  pointer().Play("cycle", 0);
  pointer().speed = 0;
  // Applies the rewound pose at once, because StopPointer places the label by the pointer's
  // transforms.
  pointer().Update(0);
  // The 0 is given, not read: with an offset of -0.3 the start of the bar is worth about 0.26.
  const float power = StopPointer(0);
  Hide(kLingerSeconds);
  abilityStrengthChosenDelegate_(chosenAbilityId_, power);
}

// Only kReadPointer stops the pointer and ends the wait for the timeout. With a given value both
// are left alone, so the caller must have dealt with them. A value of 0.75 returns 0.5.
float PowerBarController::StopPointer(float neededPowerValue) {
  float value = neededPowerValue;
  if (neededPowerValue == kReadPointer) {
    waitForAnimationToPlayAndDisable_ = false;
    pointer().speed = 0;
    value = ValueAtPointer();
  }
  ShowLabel(value);
  return (value - 0.5f) * 2;
}

void PowerBarController::ShowLabel(float value) const {
  const Template& label = value >= kPerfectFrom ? perfectText : value >= kGoodFrom ? goodText : weakText;
  const Quat lean = Nlerp(AngleAxis(-powerBarPointerRotated->eulerAngles().z, kForward), {}, kLabelStraightening);
  const Vec3 position =
      powerBarPointerTranslated->position() - powerBarPointerRotated->right() * kLabelSetBack - kForward * kLabelLift;
  Ref(Instantiate(label, position, lean).Get<PowerBarAccuracyTextController>())->ShowText();
}

void PowerBarController::Hide(float delay) { StartRoutine(DisablePowerBarDelayed(delay)); }

Routine PowerBarController::DisablePowerBarDelayed(float delay) {
  co_await Seconds(delay);
  AnimatorOf(*powerBar).Play("out");
  // The state info follows Play only after a frame; read sooner, it could still describe "in".
  co_await NextFrame();
  const AnimatorStateInfo state = AnimatorOf(*powerBar).GetCurrentAnimatorStateInfo();
  co_await Seconds(state.length * (1 - Clamp01(state.normalizedTime)) * kVisibleShareOfExit);
  powerBar->SetActive(false);
}

Routine PowerBarController::WaitForPerfectValue(Ref<PowerBarController> bar, Delegate<void(bool)> callback) {
  bool passedOnce = false;
  float previousPower = 0;
  // Checked anew after each frame, since the routine may outlive the bar when it runs on another
  // component.
  while (bar && bar->object().activeInHierarchy()) {
    const float power = bar->ValueAtPointer();
    // passedOnce is set when the power first falls, and is tested before it is updated, so the
    // first peak is let go: for 0.4, 1, 0.7, 1 the pointer rests at the last.
    if (passedOnce && power >= kPerfectFrom) {
      bar->pointer().speed = 0;
      callback(true);
      co_return;
    }
    passedOnce = passedOnce || power < previousPower;
    previousPower = power;
    co_await EndOfFrame();
  }
  callback(false);
}

// Two tweens run side by side, the chain for 0.15 + 0.4 + 0.25 = 0.8 s and the drift for 0.8 s.
// Either may finish first, so the label is destroyed only when both have reported.
void PowerBarAccuracyTextController::ShowText() {
  tweensFinished_ = 0;
  SceneObject& label = object();
  label.SetActive(true);
  const Action finished{this, &PowerBarAccuracyTextController::TextFinishedTweening};
  Tween::Chain()
      .Then(Tween::Of(label, kLabelGrowSeconds).Scale(Vec3(1)).WithEase(Ease::BackOut))
      .ThenWait(kLabelHoldSeconds)
      .Then(Tween::Of(label, kLabelShrinkSeconds)
                .Scale(Vec3(kLabelFinalScale))
                .Position(label.right() * kLabelExit, TweenMode::By)
                .WithEase(Ease::CubicIn))
      .OnComplete(finished);
  Tween::Of(label, kLabelDriftSeconds)
      .Position(label.right() * kLabelDrift, TweenMode::By)
      .WithEase(Ease::CircOut)
      .OnComplete(finished);
}

void PowerBarAccuracyTextController::TextFinishedTweening() {
  if (++tweensFinished_ == 2) object().Destroy();
}

}  // namespace fk
