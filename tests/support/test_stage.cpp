/*
 * Puts the settings, the clock and the random numbers into one known state.
 */
#include "tests/support/test_stage.h"

#include "app/settings_table.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "platform/settings.h"

namespace fk {

void SetTheTestStage() {
  // Loaded once, then copied over whatever an earlier test changed.
  static const Settings shipped = ShippedSettings();
  Singleton<Settings>() = shipped;
  Singleton<Clock>().StepFrom(DateTime::Of(2025, 5, 14, 10));
  Singleton<Clock>().SetLocalOffset(2 * kTicksPerHour);
  Random::Seed(1);
}

}  // namespace fk
