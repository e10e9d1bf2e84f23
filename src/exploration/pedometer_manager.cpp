/*
 * Keeps two running step counts from the answers of the phone's pedometer. Each request passes a
 * handler wrapped by Queued, and the handler chosen when asking decides which counts grow when the
 * answer comes. Init must run first, as it sets the starting counts and learns whether there is a
 * pedometer. Polling then runs until a pause stops it, and a resume starts it again.
 */
#include "exploration/pedometer_manager.h"

#include "core/devices/pedometer.h"
#include "core/manager_component.h"
#include "engine/clock.h"

namespace fk {
namespace {

using Pedometer = qrvPlugin::Pedometer::CrossPlatform;

constexpr float kPollSeconds = 60;
constexpr float kMaxPauseSeconds = 540;

}  // namespace

void PedometerManager::Init(std::int64_t totalSteps, std::int64_t activeSteps, StepsSet stepsSettingCallback,
                            StepsAdded onAddStepsTotal, StepsAdded onAddStepsActive) {
  totalSteps_ = totalSteps;
  activeSteps_ = activeSteps;
  // The callbacks are subscribed before StartChecking, so the answer to its first request already
  // reaches them.
  onStepsSet.AddOnce(std::move(stepsSettingCallback));
  onAddTotalSteps.AddOnce(std::move(onAddStepsTotal));
  onAddActiveSteps.AddOnce(std::move(onAddStepsActive));
  pedometerAvailable_ = Pedometer::IsAvailable();
  StartChecking();
}

void PedometerManager::StartChecking() {
  if (!pedometerAvailable_ || checking_) return;
  Pedometer::Start(Queued(&PedometerManager::OnMissedSteps));
  StartPolling();
  ManagerComponent::instance().onApplicationFocusOrUnpause.AddOnce(this,
                                                                   &PedometerManager::OnApplicationFocusOrUnpause);
}

void PedometerManager::StopChecking() {
  if (!pedometerAvailable_ || !checking_) return;
  // The timer is stopped first; one last request then counts the steps up to the pause as active.
  checkWithTimer_.Stop();
  checking_ = false;
  AddNewSteps();
}

void PedometerManager::AddNewSteps() { Pedometer::Steps(Queued(&PedometerManager::OnNewSteps)); }

void PedometerManager::OnApplicationFocusOrUnpause(bool activated) {
  if (activated) {
    Pedometer::Steps(Queued(&PedometerManager::OnStepsDuringPause));
    StartPolling();
  } else {
    StopChecking();
    pauseTime_ = Time::real();
  }
}

void PedometerManager::StartPolling() {
  checking_ = true;
  // Waking at start-up is announced without a pause before it.
  checkWithTimer_.Stop();
  checkWithTimer_ = ManagerComponent::instance().StartRoutine(Poll());
}

Routine PedometerManager::Poll() {
  while (checking_ && pedometerAvailable_) {
    // The wait comes first, so polling brings its first request a minute after it starts.
    co_await Seconds(kPollSeconds);
    AddNewSteps();
  }
}

Delegate<void(int)> PedometerManager::Queued(void (PedometerManager::*handler)(int)) {
  // The event runs after this call has returned, so it holds its own copies of the delegate and
  // the number.
  return [bound = Delegate<void(int)>(this, handler)](int steps) {
    ManagerComponent::StaticQueueEvent([bound, steps] { bound(steps); });
  };
}

// These steps raise the total and leave the active count alone.
void PedometerManager::OnMissedSteps(int steps) {
  totalSteps_ += steps;
  onAddTotalSteps.Raise(totalSteps_, steps);
  onStepsSet.Raise(totalSteps_, activeSteps_);
}

void PedometerManager::OnNewSteps(int steps) {
  totalSteps_ += steps;
  activeSteps_ += steps;
  onAddActiveSteps.Raise(activeSteps_, steps);
  onAddTotalSteps.Raise(totalSteps_, steps);
  onStepsSet.Raise(totalSteps_, activeSteps_);
}

void PedometerManager::OnStepsDuringPause(int steps) {
  totalSteps_ += steps;
  onAddTotalSteps.Raise(totalSteps_, steps);
  // The pause is measured when the answer is handled, not when it was asked for. 539 seconds still
  // count as active, 540 do not.
  if (Time::real() - pauseTime_ < kMaxPauseSeconds) {
    activeSteps_ += steps;
    onAddActiveSteps.Raise(activeSteps_, steps);
  }
  // Raised last, when both counts are up to date.
  onStepsSet.Raise(totalSteps_, activeSteps_);
}

}  // namespace fk
