/*
 * Checks the limits of the engine's value helpers: dates, text conversion, random draws and
 * clocks.
 */
#include <climits>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

TEST(Dates, ReadAndWriteIsoText) {
  EXPECT_EQ(DateTime::Of(1970, 1, 1).ticks, 621355968000000000);
  EXPECT_EQ(DateTime{}.ToIso(), "0001-01-01T00:00:00");
  // The offset is subtracted, which moves the time to the day before, and trailing zeros of the
  // fraction are dropped.
  EXPECT_EQ(DateTime::ParseIso("2024-02-29T01:30:05.1200+02:00").value().ToIso(), "2024-02-28T23:30:05.12");
  for (const char* bad : {"", "2023-02-29", "2024-1-01", "2024-01-01T24:00", "2024-01-01 10:00"}) {
    EXPECT_FALSE(DateTime::ParseIso(bad)) << bad;
  }
}

TEST(Text, ConvertsWithoutFailingAndKnowsEveryLanguagesCapitals) {
  EXPECT_EQ(ToUtf16("ž😀\xff"), u"ž😀\ufffd");
  EXPECT_EQ(ToUtf8(std::u16string(u"😀") + char16_t{0xd83d}), "😀\ufffd");
  // Letters without a single capital, such as ß, stay as they are, and so does ÷, though it sits
  // among the small letters in Unicode.
  EXPECT_EQ(ToUpper("añöß ąčėįšųūžł ёжя÷"), "AÑÖß ĄČĖĮŠŲŪŽŁ ЁЖЯ÷");
}

using Sources = EngineTest;

TEST_F(Sources, DrawsReachBothEndsOfTheirRange) {
  // A draw of exactly 1 must not go past the end, and the number of values from INT_MIN to INT_MAX
  // does not fit an int.
  Random::Replace([] { return 1.0; });
  EXPECT_EQ(Random::Inclusive(INT_MIN, INT_MAX), INT_MAX);
  EXPECT_EQ(Random::Exclusive(1, 6), 5);
  EXPECT_EQ(Random::Exclusive(4, 4), 4);
  EXPECT_EQ(Random::Range(-1, 2), 2);
  Random::Replace([] { return 0.0; });
  EXPECT_EQ(Random::Inclusive(-3, 6), -3);
}

TEST_F(Sources, RealTimeNeverGoesBackAndSkewIsThePhonesAlone) {
  Clock& clock = Singleton<Clock>();
  const DateTime start = WallClock::UtcNow();
  clock.Move(kTicksPerHour);
  clock.Move(-kTicksPerHour);
  clock.Skew(kTicksPerMinute);
  EXPECT_EQ(Time::real(), 3600);
  EXPECT_EQ(Time::unscaled(), 0);
  EXPECT_EQ(clock.TrueUtc(), start);
  // The two moves cancel out, leaving the two hours of the local zone and the skewed minute.
  EXPECT_EQ(WallClock::LocalNow() - start, 2 * kTicksPerHour + kTicksPerMinute);
}

}  // namespace
}  // namespace fk
