#pragma once

#include <cstdint>

#include "engine/delegate.h"
#include "engine/singleton.h"

namespace fk {

// Counts the player's steps.
class PedometerManager : public Object {
 public:
  // (total, active)
  using StepsSet = Delegate<void(std::int64_t, std::int64_t)>;
  // (the new count, the difference)
  using StepsAdded = Delegate<void(std::int64_t, int)>;

  static PedometerManager& instance() { return Singleton<PedometerManager>(); }

  // TODO: take the counts, subscribe the callbacks and start counting.
  void Init(std::int64_t /*totalSteps*/, std::int64_t /*activeSteps*/, StepsSet /*stepsSettingCallback*/,
            StepsAdded /*onAddStepsTotal*/, StepsAdded /*onAddStepsActive*/) {}
};

}  // namespace fk
