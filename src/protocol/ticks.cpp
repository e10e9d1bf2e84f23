/*
 * Converts between ticks, the system clock and ISO 8601 texts. Parsing runs through one Scanner
 * that the helpers advance in place, so the calls must follow the order of the text. A mismatch
 * does not stop the scan but sets a flag, which ParseIsoTime checks at the end together with the
 * range of the result.
 */
#include "protocol/ticks.h"

#include <algorithm>

#include <fmt/format.h>

namespace fk::protocol {
namespace {

// Takes a text apart from left to right, and remembers whether anything was not as expected.
class Scanner {
 public:
  explicit Scanner(std::string_view text) : rest_(text) {}

  // A miss consumes nothing and is no failure by itself, so callers can try optional parts.
  bool Accept(char wanted) {
    if (!rest_.starts_with(wanted)) return false;
    rest_.remove_prefix(1);
    return true;
  }
  bool AtDigit() const { return !rest_.empty() && rest_[0] >= '0' && rest_[0] <= '9'; }
  void Expect(bool condition) { failed_ |= !condition; }

  // Needs exactly `digits` digits; with fewer it records a failure but still returns what it has
  // read.
  int Number(int digits, int max) {
    int value = 0;
    for (; digits > 0 && AtDigit(); --digits, rest_.remove_prefix(1)) value = value * 10 + (rest_[0] - '0');
    Expect(digits == 0 && value <= max);
    return value;
  }
  int NumberAfter(char separator, int max) {
    Expect(Accept(separator));
    return Number(2, max);
  }

  bool Succeeded() const { return !failed_ && rest_.empty(); }

 private:
  std::string_view rest_;
  bool failed_ = false;
};

Ticks ScanHoursAndMinutes(Scanner& in) {
  // Read in a statement of its own, because C++ does not fix which operand of + is evaluated
  // first.
  const Ticks hours = in.Number(2, 23) * kTicksPerHour;
  return hours + in.NumberAfter(':', 59) * kTicksPerMinute;
}

}  // namespace

Ticks ToTicks(std::chrono::system_clock::time_point time) {
  using TickDuration = std::chrono::duration<Ticks, std::ratio<1, kTicksPerSecond>>;
  // Floor rather than a cast, so that times before 1970 also round to the earlier tick.
  return kUnixEpochTicks + std::chrono::floor<TickDuration>(time.time_since_epoch()).count();
}

std::string IsoTimeText(Ticks utc) {
  utc = std::clamp<Ticks>(utc, 0, kMaxTicks);
  const std::chrono::days sinceUnixEpoch(utc / kTicksPerDay - kUnixEpochTicks / kTicksPerDay);
  const std::chrono::year_month_day date{std::chrono::sys_days(sinceUnixEpoch)};
  std::string text =
      fmt::format("{:04}-{:02}-{:02}T{:02}:{:02}:{:02}", int{date.year()}, unsigned{date.month()}, unsigned{date.day()},
                  utc / kTicksPerHour % 24, utc / kTicksPerMinute % 60, utc / kTicksPerSecond % 60);
  // 2'500'000 gives ".2500000", then ".25". A zero fraction must skip this, or a bare point would
  // remain.
  if (const Ticks fraction = utc % kTicksPerSecond) {
    text += fmt::format(".{:07}", fraction);
    text.erase(text.find_last_not_of('0') + 1);
  }
  return text + 'Z';
}

std::optional<Ticks> ParseIsoTime(std::string_view text) {
  Scanner in(text);
  // Braces guarantee evaluation from left to right, which the scanner needs; parentheses would
  // not.
  const std::chrono::year_month_day date{std::chrono::year(in.Number(4, 9999)),
                                         std::chrono::month(in.NumberAfter('-', 12)),
                                         std::chrono::day(in.NumberAfter('-', 31))};
  // Refuses dates such as 30 February before they are turned into days.
  if (!date.ok() || !in.Accept('T')) return std::nullopt;

  Ticks ticks = kUnixEpochTicks + std::chrono::sys_days(date).time_since_epoch().count() * kTicksPerDay;
  ticks += ScanHoursAndMinutes(in);
  ticks += in.NumberAfter(':', 59) * kTicksPerSecond;
  if (in.Accept('.')) {
    in.Expect(in.AtDigit());
    // ".25" adds 2 * 1'000'000 + 5 * 100'000. After the seventh digit the unit is 0, so further
    // digits are consumed but add nothing.
    for (Ticks unit = kTicksPerSecond / 10; in.AtDigit(); unit /= 10) ticks += in.Number(1, 9) * unit;
  }

  // An offset says how far the text is ahead of UTC: 14:00+02:00 is 12:00 UTC.
  if (in.Accept('+')) {
    ticks -= ScanHoursAndMinutes(in);
  } else if (in.Accept('-')) {
    ticks += ScanHoursAndMinutes(in);
  } else {
    in.Accept('Z');
  }
  // Checked last, because an offset can move a valid date out of the range.
  if (!in.Succeeded() || ticks < 0 || ticks > kMaxTicks) return std::nullopt;
  return ticks;
}

}  // namespace fk::protocol
