/*
 * Works out which greeting-card holiday, if any, is in season, and hands out the card parameters
 * of each. One shared calendar holds the seasons, with Easter's derived from the computed date of
 * Easter Sunday. CurrentHoliday compares today's UTC month and day with them and keeps the answer
 * there until a caller forces an update.
 */
#include <algorithm>
#include <array>
#include <optional>
#include <utility>

#include "dialogs/dialog_greeting_card_actions.h"
#include "engine/clock.h"
#include "engine/singleton.h"

namespace fk {
namespace {

using HolidayParameters = DialogGreetingCardActions::HolidayParameters;

constexpr int kDaysBeforeEaster = 14;
constexpr int kDaysAfterEaster = 7;

// Both ends belong to the season: Easter on 31 March gives 17 March to 7 April.
HolidayParameters EasterSeason(DateTime easter) {
  const DateTime first = easter.AddDays(-kDaysBeforeEaster);
  const DateTime last = easter.AddDays(kDaysAfterEaster);
  const auto byte = [](int value) { return static_cast<std::uint8_t>(value); };
  return {"Easter",
          "",
          "Holiday/Easter/EasterCard",
          "Holiday/Easter/EasterButton",
          "Holiday/EmptyOverlay",
          byte(first.month()),
          byte(first.day()),
          byte(last.month()),
          byte(last.day())};
}

// The order of the entries must match HolidayType, whose values index the array.
struct Calendar {
  // By HolidayType. Easter is that of the year in which the game was started.
  const std::array<HolidayParameters, 3> holidays{{
      {"Christmas", "Audio/Music/Greeting_Christmas", "Holiday/Christmas/ChristmasCard",
       "Holiday/Christmas/ChristmasButton", "Holiday/Christmas/Snow", 12, 5, 1, 11},
      EasterSeason(DialogGreetingCardActions::EasterDateCalculation()),
      {"Halloween", "", "Holiday/Halloween/HalloweenCard", "Holiday/Halloween/HalloweenButton",
       "Holiday/Halloween/Bats", 10, 10, 11, 5},
  }};
  // Empty until the first lookup; a stored None is a finished search that found nothing.
  std::optional<HolidayType> currentHoliday;
};

bool IsInSeason(const HolidayParameters& holiday, DateTime date) {
  const std::pair day(date.month(), date.day());
  const bool hasBegun = day >= std::pair<int, int>(holiday.dateFromMonth, holiday.dateFromDay);
  const bool hasNotEnded = day <= std::pair<int, int>(holiday.dateToMonth, holiday.dateToDay);
  // Christmas runs from 12/5 to 1/11, past the new year, so one bound is enough there: 3 January
  // has not "begun" but has not ended either.
  return holiday.dateToMonth < holiday.dateFromMonth ? hasBegun || hasNotEnded : hasBegun && hasNotEnded;
}

}  // namespace

const HolidayParameters& DialogGreetingCardActions::holidayParameters(HolidayType holiday) {
  // None becomes a huge index, for which at() throws, so callers must rule it out first.
  return Singleton<Calendar>().holidays.at(static_cast<size_t>(holiday));
}

HolidayType DialogGreetingCardActions::CurrentHoliday(bool forceUpdate) {
  auto& [holidays, current] = Singleton<Calendar>();
  if (forceUpdate || !current) {
    const DateTime today = WallClock::UtcNow();
    const auto found = std::ranges::find_if(holidays, [&](const auto& holiday) { return IsInSeason(holiday, today); });
    current = found == holidays.end() ? HolidayType::None : static_cast<HolidayType>(found - holidays.begin());
  }
  return *current;
}

// The Gregorian computus. Its two epact corrections can both apply, which first gives a wrong date in 2258.
DateTime DialogGreetingCardActions::EasterDateCalculation() {
  const int year = WallClock::UtcNow().year();
  const int golden = year % 19 + 1;
  const int century = year / 100 + 1;
  const int droppedLeapDays = 3 * century / 4 - 12;
  const int moonCorrection = (8 * century + 5) / 25 - 5;
  const int sunday = 5 * year / 4 - droppedLeapDays - 10;

  int epact = (11 * golden + 20 + moonCorrection - droppedLeapDays) % 30;
  if (epact == 24) epact = 25;
  if (epact == 25 && golden > 11) epact = 26;

  // Days of March, which run on into April.
  int fullMoon = 44 - epact;
  // The full moon counts from 21 March on; an earlier one gives way to the next, 30 days later.
  if (fullMoon < 21) fullMoon += 30;
  // Gives the Sunday strictly after the full moon. In 2024 the moon falls on day 25 and the
  // remainder is 1, so Easter is day 31.
  const int easter = fullMoon + 7 - (sunday + fullMoon) % 7;
  return DateTime::Of(year, 3, 1).AddDays(easter - 1);
}

}  // namespace fk
