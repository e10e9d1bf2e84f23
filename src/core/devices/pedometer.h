// The step counter. Every answer is the steps since the reading before, and comes before the call returns.
#pragma once

#include "core/devices/selection.h"
#include "engine/delegate.h"

namespace fk::qrvPlugin::Pedometer {

using StepsCallback = Delegate<void(int)>;

struct Android {
  static void Initialize();
  static bool IsAvailable();
  // Answers with the steps that were walked while the game was not counting.
  static void Start(const StepsCallback& missedSteps);
  static void Steps(const StepsCallback& result) { GetStepDifference(result); }
  static void Stop();
  static void GetStepDifference(const StepsCallback& result);
};

struct Fake {
  static bool IsAvailable() { return false; }
  static void Start(const StepsCallback& missedSteps) { missedSteps(0); }
  static void Steps(const StepsCallback& result) { result(0); }
  static void Stop() {}
};

struct iOS {};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::Pedometer
