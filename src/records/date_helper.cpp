/*
 * Counts game days by moving both moments back two hours, which turns 02:00 into midnight, and
 * comparing their local dates.
 */
#include "records/date_helper.h"

#include <algorithm>

#include "engine/clock.h"
#include "protocol/ticks.h"

namespace fk::DateHelper {
namespace {

constexpr int kDayStartHour = 2;

}  // namespace

// Two such stamps add up to about 6.3e18 at most, within the 9.2e18 of 64 bits.
Ticks WithinCalendar(Ticks stamp) { return std::clamp<Ticks>(stamp, 0, protocol::kMaxTicks); }

int HowManyDaysPassedTillNow(Ticks prevTimestamp, std::optional<Ticks> manualLocalTimeTimeDelta,
                             std::optional<Ticks> manualUtcNow) {
  const auto toLocal = [&](DateTime utc) {
    return manualLocalTimeTimeDelta ? DateTime{utc.ticks + *manualLocalTimeTimeDelta} : WallClock::ToLocal(utc);
  };
  const DateTime now = manualUtcNow ? DateTime{WithinCalendar(*manualUtcNow)} : WallClock::UtcNow();
  const DateTime earlier = toLocal(DateTime{WithinCalendar(prevTimestamp)}.AddHours(-kDayStartHour));
  const DateTime later = toLocal(now).AddHours(-kDayStartHour);
  // With a zero offset, 01:30 and 02:30 on one date become 23:30 the day before and 00:30, which
  // gives 1.
  return static_cast<int>((later.date() - earlier.date()) / kTicksPerDay);
}

}  // namespace fk::DateHelper
