#include "records/date_helper.h"

#include "engine/clock.h"

namespace fk::DateHelper {
namespace {

constexpr int kDayStartHour = 2;

}  // namespace

int HowManyDaysPassedTillNow(Ticks prevTimestamp, std::optional<Ticks> manualLocalTimeTimeDelta,
                             std::optional<Ticks> manualUtcNow) {
  const auto toLocal = [&](DateTime utc) {
    return manualLocalTimeTimeDelta ? DateTime{utc.ticks + *manualLocalTimeTimeDelta} : WallClock::ToLocal(utc);
  };
  const DateTime now = manualUtcNow ? DateTime{*manualUtcNow} : WallClock::UtcNow();
  const DateTime earlier = toLocal(DateTime{prevTimestamp}.AddHours(-kDayStartHour));
  const DateTime later = toLocal(now).AddHours(-kDayStartHour);
  return static_cast<int>((later.date() - earlier.date()) / kTicksPerDay);
}

}  // namespace fk::DateHelper
