// Time as the client and the backend exchange it: 100 ns ticks since 0001-01-01 00:00 UTC.
#pragma once

#include <chrono>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fk::protocol {

using Ticks = std::int64_t;

inline constexpr Ticks kTicksPerSecond = 10'000'000;
inline constexpr Ticks kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr Ticks kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr Ticks kTicksPerDay = 24 * kTicksPerHour;
inline constexpr Ticks kUnixEpochTicks = 719'162 * kTicksPerDay;
// The last tick of the year 9999: no later time has a text.
inline constexpr Ticks kMaxTicks = 3'652'059 * kTicksPerDay - 1;

Ticks ToTicks(std::chrono::system_clock::time_point time);

// "2026-03-09T14:05:00.25Z": UTC, with up to seven digits of fraction. Clamps to 0..kMaxTicks.
std::string IsoTimeText(Ticks utc);

// The UTC ticks of such a text. It may end in "Z", in an offset such as "+02:00", or in neither, which counts as UTC.
std::optional<Ticks> ParseIsoTime(std::string_view text);

}  // namespace fk::protocol
