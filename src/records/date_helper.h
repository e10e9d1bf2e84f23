#pragma once

#include <optional>

#include "engine/date_time.h"

namespace fk::DateHelper {

// A stamp from the save or from an answer, brought within the calendar, from 0001 to 9999. Stamps so brought can be
// added and subtracted without overflow.
Ticks WithinCalendar(Ticks stamp);

// How many game days have begun since a UTC timestamp; negative when it lies in a later one. A game day begins at
// 02:00 local time. The offset from UTC and the present moment are the device's, unless they are given.
int HowManyDaysPassedTillNow(Ticks prevTimestamp, std::optional<Ticks> manualLocalTimeTimeDelta = std::nullopt,
                             std::optional<Ticks> manualUtcNow = std::nullopt);

}  // namespace fk::DateHelper
