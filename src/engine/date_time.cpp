/*
 * Converts between tick counts, calendar fields and ISO text. std::chrono does the calendar
 * arithmetic in days from 1970, and kUnixEpochTicks shifts them to the count from year 1. ParseIso
 * reads through a Scanner, which remembers a failure in `ok` and carries on, so that several
 * fields can be read before one check.
 */
#include "engine/date_time.h"

#include <chrono>
#include <cmath>

#include <fmt/format.h>

namespace fk {
namespace {

namespace chrono = std::chrono;

chrono::year_month_day CalendarDay(DateTime moment) {
  // date() has rounded down to midnight, before year 1 too, so the division is exact.
  return chrono::sys_days(chrono::days(moment.date().ticks / kTicksPerDay - kUnixEpochTicks / kTicksPerDay));
}

// Consumes a text from the front.
struct Scanner {
  std::string_view rest;
  bool ok = true;

  bool Skip(char wanted) {
    if (!rest.starts_with(wanted)) return false;
    rest.remove_prefix(1);
    return true;
  }
  bool AtDigit() const { return !rest.empty() && rest[0] >= '0' && rest[0] <= '9'; }
  // Wants exactly that many digits: "7" read as two leaves `digits` at 1 and clears `ok`. There is
  // no lower limit, so zero is left to the caller.
  int Number(int digits, int max) {
    int value = 0;
    for (; digits > 0 && AtDigit(); --digits, rest.remove_prefix(1)) value = value * 10 + (rest[0] - '0');
    ok = ok && digits == 0 && value <= max;
    return value;
  }
  int TwoDigitsAfter(char separator, int max) {
    ok = Skip(separator) && ok;
    return Number(2, max);
  }
  Ticks HoursAndMinutes() {
    const int hours = Number(2, 23);
    return hours * kTicksPerHour + TwoDigitsAfter(':', 59) * kTicksPerMinute;
  }
};

}  // namespace

// Rounds to the nearest tick, where a cast would cut off.
Ticks ToTicks(double seconds) { return std::llround(seconds * kTicksPerSecond); }

DateTime DateTime::Of(int year, int month, int day, int hour, int minute, int second) {
  const chrono::sys_days days = chrono::year(year) / month / day;
  return {kUnixEpochTicks + days.time_since_epoch().count() * kTicksPerDay + hour * kTicksPerHour +
          minute * kTicksPerMinute + second * kTicksPerSecond};
}

std::optional<DateTime> DateTime::ParseIso(std::string_view text) {
  Scanner in{text};
  const int year = in.Number(4, 9999);
  const int month = in.TwoDigitsAfter('-', 12);
  const int day = in.TwoDigitsAfter('-', 31);
  // Must precede Of, which does not check its fields. This turns down 2023-02-29 and a month or
  // day of zero.
  if (!in.ok || year == 0 || !(chrono::year(year) / month / day).ok()) return std::nullopt;

  DateTime moment = Of(year, month, day);
  if (in.Skip('T')) {
    moment.ticks += in.HoursAndMinutes();
    if (in.Skip(':')) moment.ticks += in.Number(2, 59) * kTicksPerSecond;
    if (in.Skip('.')) {
      // ".25" adds 2,000,000 and then 500,000 ticks. After the seventh digit the unit is 0, so
      // further digits are consumed without effect.
      for (Ticks unit = kTicksPerSecond / 10; in.AtDigit(); unit /= 10) moment.ticks += in.Number(1, 9) * unit;
    }
    if (in.Skip('+')) {
      // An offset is how far local time is ahead: 10:30+02:00 becomes 08:30.
      moment.ticks -= in.HoursAndMinutes();
    } else if (in.Skip('-')) {
      moment.ticks += in.HoursAndMinutes();
    } else {
      in.Skip('Z');
    }
  }
  return in.ok && in.rest.empty() ? std::optional(moment) : std::nullopt;
}

std::string DateTime::ToIso() const {
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", year(), month(), day(), hour(), minute(), second());
  if (const Ticks fraction = timeOfDay() % kTicksPerSecond) {
    text += fmt::format(".{:07}", fraction);
    // ".2500000" shrinks to ".25". The fraction is not zero here, so a digit always remains after
    // the point.
    text.erase(text.find_last_not_of('0') + 1);
  }
  return text;
}

int DateTime::year() const { return static_cast<int>(CalendarDay(*this).year()); }
int DateTime::month() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).month())); }
int DateTime::day() const { return static_cast<int>(static_cast<unsigned>(CalendarDay(*this).day())); }

}  // namespace fk
