#pragma once

#include <cstdint>

#include "engine/event.h"
#include "engine/routine.h"
#include "engine/singleton.h"

namespace fk {

// Counts the player's steps: all that the phone reports, and the active ones, which were walked while the game was
// running or paused for less than nine minutes. It asks the phone once a minute, and at every pause and resume.
class PedometerManager : public Object {
 public:
  // (total, active)
  using StepsSet = Delegate<void(std::int64_t, std::int64_t)>;
  // (the new count, the difference)
  using StepsAdded = Delegate<void(std::int64_t, int)>;

  static PedometerManager& instance() { return Singleton<PedometerManager>(); }

  // Takes over the saved counts and starts counting. A callback may be empty, and is never subscribed twice.
  void Init(std::int64_t totalSteps, std::int64_t activeSteps, StepsSet stepsSettingCallback,
            StepsAdded onAddStepsTotal, StepsAdded onAddStepsActive);

  void StartChecking();
  void StopChecking();
  void AddNewSteps();
  void OnApplicationFocusOrUnpause(bool activated);

  std::int64_t totalSteps() const { return totalSteps_; }
  std::int64_t activeSteps() const { return activeSteps_; }

  // Raised for every answer of the phone, also for one of no steps.
  Event<std::int64_t, std::int64_t> onStepsSet;
  Event<std::int64_t, int> onAddTotalSteps;
  Event<std::int64_t, int> onAddActiveSteps;

 private:
  void StartPolling();
  Routine Poll();
  // The phone may answer on any thread, so its answer goes through the main-thread queue.
  Delegate<void(int)> Queued(void (PedometerManager::*handler)(int));
  void OnMissedSteps(int steps);
  void OnNewSteps(int steps);
  void OnStepsDuringPause(int steps);

  std::int64_t totalSteps_ = 0;
  std::int64_t activeSteps_ = 0;
  // Real time.
  double pauseTime_ = 0;
  bool pedometerAvailable_ = false;
  bool checking_ = false;
  RoutineHandle checkWithTimer_;
};

}  // namespace fk
