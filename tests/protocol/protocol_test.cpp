/*
 * Compares the protocol's text forms and formulas with tables of exact results. Number and time
 * texts come first, then the envelope and hash texts that join such values with commas, then the
 * formulas for experience, health and abilities.
 */
#include <gtest/gtest.h>
#include <cmath>
#include <utility>

#include "protocol/envelope.h"
#include "protocol/formulas.h"
#include "protocol/hash_text.h"
#include "protocol/number_text.h"
#include "protocol/ticks.h"

namespace fk::protocol {
namespace {

// Seven significant digits, not decimals: 1234.5678 becomes 1234.568. 0.0001 and 9999999 are still
// written plainly, while 0.00001 and 12345678 take an exponent.
TEST(NumberText, FloatsKeepSevenDigits) {
  const std::pair<float, const char*> cases[] = {{0.1f, "0.1"},
                                                 {2, "2"},
                                                 {1234.5678f, "1234.568"},
                                                 {0.0001f, "0.0001"},
                                                 {0.00001f, "1E-05"},
                                                 {-1.5f, "-1.5"},
                                                 {9999999, "9999999"},
                                                 {12345678, "1.234568E+07"},
                                                 {NAN, "NaN"},
                                                 {-INFINITY, "-Infinity"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(FloatText(value), text);
}

// The double nearest to 2.675 lies slightly below it, so rounding the stored value would give
// 2.67, yet the price must be 2.68. A tiny negative price loses its sign: -1e-9 is 0.00.
TEST(NumberText, PricesRoundDecimalHalvesAwayFromZero) {
  const std::pair<double, const char*> cases[] = {
      {150, "150.00"},   {0.5, "0.50"},   {0, "0.00"},      {2.675, "2.68"}, {0.005, "0.01"},
      {-0.125, "-0.13"}, {0.004, "0.00"}, {9.995, "10.00"}, {-1e-9, "0.00"}, {1e15, "1000000000000000.00"}};
  for (const auto& [value, text] : cases) EXPECT_EQ(PriceText(value), text);
}

// A tick is 100 nanoseconds, so a fraction has up to seven digits. Closing zeros are left out, as
// in .25, and a whole second has no fraction.
TEST(IsoTime, KeepsEveryTick) {
  const std::pair<Ticks, const char*> cases[] = {{0, "0001-01-01T00:00:00Z"},
                                                 {621'355'968'000'000'000, "1970-01-01T00:00:00Z"},
                                                 {638'448'479'992'500'000, "2024-02-29T23:59:59.25Z"},
                                                 {kMaxTicks, "9999-12-31T23:59:59.9999999Z"}};
  for (const auto& [ticks, text] : cases) {
    EXPECT_EQ(IsoTimeText(ticks), text);
    EXPECT_EQ(ParseIsoTime(text), ticks);
  }
}

TEST(IsoTime, ReadsOffsetsAndRefusesNonsense) {
  // 02:30 less 2:30 and 19:00 plus five hours are both midnight UTC, and a text without a zone
  // counts as UTC.
  for (const char* text : {"1970-01-01T02:30:00+02:30", "1969-12-31T19:00:00-05:00", "1970-01-01T00:00:00"}) {
    EXPECT_EQ(ParseIsoTime(text), kUnixEpochTicks) << text;
  }
  // The last text is well formed, but its offset puts it an hour before the calendar begins.
  for (const char* text : {"", "2023-02-29T00:00:00Z", "2024-01-01T24:00:00Z", "2024-01-01T00:00:00.Z", "2024-01-01",
                           "2024-01-01T00:00:00Zx", "0001-01-01T00:00:00+01:00"}) {
    EXPECT_EQ(ParseIsoTime(text), std::nullopt) << text;
  }
}

TEST(Envelope, HashesItsTextForm) {
  EXPECT_EQ(Hash("abc"), "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  EXPECT_EQ(RequestText({}, 23, "Android", 77, "5", "Unknown"), ",23,Android,77,5,,Unknown");
  EXPECT_EQ(ResponseText(-2, 77, ""), "-2,77,");
  EXPECT_EQ(HashText(5, std::optional<int>(), std::optional(42.5f), true, FightTypeText(2)), "5,,42.5,True,GPSPOISpot");
  EXPECT_EQ(TupleText(7, 2, 0, TupleText(12, 0)), "(7, 2, 0, (12, 0))");
  EXPECT_EQ(VersionedListText(3, {}), "3,");
  // A count of 0 differs from no count, so the two get different texts.
  EXPECT_EQ(VersionedListText(3, 0), "3,items[0]");
}

TEST(Formulas, ExactlyTheNeededExperienceIsNotEnoughFromLevelThree) {
  const std::pair<int, int> cases[] = {{1, 0}, {2, 100}, {3, 459}, {4, 1121}, {5, 2111}, {10, 12569}, {25, 108758}};
  for (const auto& [level, needed] : cases) {
    EXPECT_EQ(GetNeededXPAtLevel(level), needed);
    // Levels 1 and 2 are reached with exactly their experience. From level 3 on it takes more than
    // that, so 459 is still level 2.
    EXPECT_EQ(GetLevelFromXp(needed), level < 3 ? level : level - 1);
    EXPECT_EQ(GetLevelFromXp(OpponentExperience(level)), level);
  }
  EXPECT_EQ(GetLevelFromXp(-5), 1);
  // Experience 1121 is still level 3, two steps above the first, so 100 + 2 * 12 = 124.
  EXPECT_EQ(MaxHealth(100, 12, 1121), 124);
}

TEST(Formulas, ForeignAbilitiesUnlockLater) {
  // The level 20 moves up by nine and 1 by four. Equal kinds leave 6 as it is, and so does the
  // differing pair 5 and 1.
  EXPECT_EQ(AbilityUnlockLevel(20, 2, 1), 29);
  EXPECT_EQ(AbilityUnlockLevel(1, 4, 2), 5);
  EXPECT_EQ(AbilityUnlockLevel(6, 3, 3), 6);
  EXPECT_EQ(AbilityUnlockLevel(6, 5, 1), 6);
}

}  // namespace
}  // namespace fk::protocol
