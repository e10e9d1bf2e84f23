#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fk {

// 100 ns. As a moment, counted from 0001-01-01. Moments exceed 2^53, so they never pass through a double.
using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerMillisecond = 10'000;
inline constexpr Ticks kTicksPerSecond = 1000 * kTicksPerMillisecond;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
inline constexpr Ticks kUnixEpochTicks = 621'355'968'000'000'000;

constexpr double ToSeconds(Ticks span) { return static_cast<double>(span) / kTicksPerSecond; }
Ticks ToTicks(double seconds);

// A moment on the calendar. Whether it is UTC or local time is for its holder to know.
struct DateTime {
  Ticks ticks = 0;

  static DateTime Of(int year, int month, int day, int hour = 0, int minute = 0, int second = 0);
  // "2024-05-14", optionally with "T10:30", seconds, a fraction, and "Z" or an offset, which is taken off to give UTC.
  static std::optional<DateTime> ParseIso(std::string_view text);
  // "2024-05-14T10:30:00.25": up to seven fraction digits, and no zone.
  std::string ToIso() const;

  int year() const;
  int month() const;
  int day() const;
  int hour() const { return static_cast<int>(timeOfDay() / kTicksPerHour); }
  int minute() const { return static_cast<int>(timeOfDay() / kTicksPerMinute % 60); }
  int second() const { return static_cast<int>(timeOfDay() / kTicksPerSecond % 60); }
  Ticks timeOfDay() const { return (ticks % kTicksPerDay + kTicksPerDay) % kTicksPerDay; }
  DateTime date() const { return {ticks - timeOfDay()}; }

  DateTime AddSeconds(double seconds) const { return {ticks + ToTicks(seconds)}; }
  DateTime AddHours(int hours) const { return {ticks + hours * kTicksPerHour}; }
  DateTime AddDays(int days) const { return {ticks + days * kTicksPerDay}; }
  Ticks operator-(DateTime earlier) const { return ticks - earlier.ticks; }
  auto operator<=>(const DateTime&) const = default;
};

}  // namespace fk
