/*
 * Checks the small helpers behind the records: the hash, the names for analytics, the count of
 * game days and the name generator. The day tests compare two ways of asking, one that reads the
 * clock and one that is given the offset and the present time. The name test replaces the random
 * source, so the order of its calls decides which words come out.
 */
#include <limits>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "records/analytics_name.h"
#include "records/date_helper.h"
#include "records/jenkins_one_at_a_time.h"
#include "records/name_generator.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using RecordUtilities = EngineTest;

TEST_F(RecordUtilities, TheHashRunsOverUtf16Bytes) {
  EXPECT_EQ(JenkinsOneAtATime::Hash(""), 0);
  // The value is above the largest signed 32-bit number, so the hash must stay unsigned.
  EXPECT_EQ(JenkinsOneAtATime::Hash("abc"), 3961564978);
}

TEST_F(RecordUtilities, AnalyticsNamesCountUtf16Units) {
  // The letter outside ASCII becomes one underscore and the dragon two, as it takes two UTF-16
  // units. Below, "1234_" and 35 letters make the limit of 40, and a text without an English name
  // leaves only the number.
  EXPECT_EQ(AnalyticsName(3, "Ža🐉1"), "003__a__1");
  EXPECT_EQ(AnalyticsName(1234, std::string(50, 'x')), "1234_" + std::string(35, 'x'));
  EXPECT_EQ(AnalyticsName(3, LocalizedTexts{{"DE", "Blitz"}}), "003_");
}

TEST_F(RecordUtilities, GameDaysBeginAtTwoInTheMorning) {
  const auto at = [](int day, int hour, int minute) { return DateTime::Of(2025, 12, 31, hour, minute).AddDays(day); };
  const struct {
    DateTime before, now;
    int days;
  } cases[] = {{at(0, 1, 30), at(0, 1, 59), 0},
               {at(0, 1, 30), at(0, 2, 0), 1},
               {at(0, 2, 0), at(0, 23, 59), 0},
               {at(0, 3, 0), at(2, 1, 0), 1},
               {at(0, 2, 0), at(0, 1, 59), -1}};
  for (const auto& [before, now, days] : cases) {
    // The first call takes the present from the clock and the local time zone. The second turns
    // the same local times into UTC five hours west, and must count the same days. From 3:00 on
    // one day to 1:00 two days later is one day, since the last one has not begun yet.
    Singleton<Clock>().StepFrom(WallClock::ToUtc(now));
    EXPECT_EQ(DateHelper::HowManyDaysPassedTillNow(WallClock::ToUtc(before).ticks), days) << now.ToIso();
    const Ticks west = -5 * kTicksPerHour;
    EXPECT_EQ(DateHelper::HowManyDaysPassedTillNow(before.ticks - west, west, now.ticks - west), days) << now.ToIso();
  }
}

// A save may hold any stamp at all.
TEST_F(RecordUtilities, StampsBeyondTheCalendarCountAsItsEnds) {
  constexpr Ticks kSmallest = std::numeric_limits<Ticks>::min();
  constexpr Ticks kLargest = std::numeric_limits<Ticks>::max();
  // The last second of the year 9999 and all but one of the ticks of the second after it.
  const Ticks lastTick = DateTime::Of(9999, 12, 31, 23, 59, 59).ticks + kTicksPerSecond - 1;
  EXPECT_EQ(DateHelper::WithinCalendar(kSmallest), 0);
  EXPECT_EQ(DateHelper::WithinCalendar(kLargest), lastTick);
  EXPECT_EQ(DateHelper::WithinCalendar(-1), 0);
  EXPECT_EQ(DateHelper::WithinCalendar(lastTick), lastTick);

  EXPECT_EQ(DateHelper::HowManyDaysPassedTillNow(kSmallest), DateHelper::HowManyDaysPassedTillNow(0));
  EXPECT_GT(DateHelper::HowManyDaysPassedTillNow(kSmallest), 700'000);
  EXPECT_EQ(DateHelper::HowManyDaysPassedTillNow(kLargest), DateHelper::HowManyDaysPassedTillNow(lastTick));
  EXPECT_LT(DateHelper::HowManyDaysPassedTillNow(kLargest), -2'000'000);
  // The last day has the number 3652058, counted from 0. Midnight of the first day is before two
  // o'clock and so belongs to day -1, and -1 - 3652058 = -3652059.
  EXPECT_EQ(DateHelper::HowManyDaysPassedTillNow(kLargest, 0, kSmallest), -3'652'059);
}

TEST_F(RecordUtilities, NamesDrawOnlyTheMissingWords) {
  double next = 0;
  // The first draw gives 0 and each later one 1. The name with both words given must not use up
  // the 0, or "Mighty" would not follow, and a draw of exactly 1 must still pick a word.
  Random::Replace([&] { return std::exchange(next, 1); });
  EXPECT_EQ(NameGenerator::GetFullName("Red", "Fox"), "Red Fox");
  EXPECT_EQ(NameGenerator::GetFullName(), "Mighty Scribe");
  EXPECT_EQ(NameGenerator::GetFullName(std::nullopt, "Goblin"), "Beefy Goblin");
  Random::Replace(nullptr);
}

}  // namespace
}  // namespace fk
