/*
 * Covers the holiday calendar, the greeting card and its first showing to a new player. The
 * calendar tests move the clock and ask the card's static functions for dates and seasons. The
 * card tests tap through mailing and sharing and check the music, the opened address and the
 * events. The last test starts the game within a season and follows the card through the dialog
 * queue.
 */
#include "dialogs/dialog_greeting_card_actions.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "tests/dialogs/dialogs_test.h"
#include "tests/support/game_test.h"
#include "ui/audio_manager.h"

namespace fk {
namespace {

using Card = DialogGreetingCardActions;

class HolidayCalendar : public EngineTest {
 public:
  static void GoTo(int year, int month, int day) {
    // Late in the day on purpose: the last day of a season must count up to its end, not only at
    // midnight.
    Singleton<Clock>().Move(DateTime::Of(year, month, day, 23) - WallClock::UtcNow());
  }
};

TEST_F(HolidayCalendar, FindsEaster) {
  for (const auto [year, month, day] :
       {std::array{2024, 3, 31}, {2025, 4, 20}, {2026, 4, 5}, {2038, 4, 25}, {2049, 4, 18}}) {
    // The calculation takes its year from the clock, so the clock has to be moved first. In 2038
    // Easter falls on 25 April, its latest possible date.
    GoTo(year, 1, 1);
    EXPECT_EQ(Card::EasterDateCalculation(), DateTime::Of(year, month, day)) << year;
  }
}

TEST_F(HolidayCalendar, SeasonsIncludeBothEnds) {
  using enum HolidayType;
  // Easter 2026 is on 5 April, so its season runs from 14 days before, 22 March, to 7 days after,
  // 12 April. The Christmas season crosses the new year, from 5 December to 11 January.
  const std::tuple<int, int, HolidayType> kDays[] = {{1, 11, Christmas}, {1, 12, None},       {3, 21, None},
                                                     {3, 22, Easter},    {4, 12, Easter},     {4, 13, None},
                                                     {10, 9, None},      {10, 10, Halloween}, {11, 5, Halloween},
                                                     {11, 6, None},      {12, 4, None},       {12, 5, Christmas}};
  for (const auto& [month, day, holiday] : kDays) {
    GoTo(2026, month, day);
    EXPECT_EQ(Card::CurrentHoliday(true), holiday) << month << '-' << day;
  }
  GoTo(2027, 2, 1);
  // With false, a day outside all seasons still gets a holiday instead of None.
  EXPECT_EQ(Card::CurrentHoliday(false), Christmas);
}

using GreetingCard = DialogsTest;

TEST_F(GreetingCard, PlaysItsOwnMusicAndWritesAnEscapedMail) {
  const AudioManager& audio = AudioManager::instance();
  dialogs().ShowDialogGreetingCard(HolidayType::Christmas);
  Play("wait SendEmail\ntap SendEmail\nexpect event \"Social:Greeting:Christmas:Email_Init\"");
  EXPECT_TRUE(audio.IsSoundPlaying("Audio/Music/Greeting_Christmas"));
  EXPECT_FALSE(audio.IsSoundPlaying("MenuMusic"));
  EXPECT_THAT(phoneRecord().openedAddresses.at(0),
              testing::AllOf(testing::StartsWith("mailto:?subject=Merry%20Christmas"),
                             testing::EndsWith("%2FGreetings%2F%3Fholiday%3DChristmas%26lang%3DEN")));
  // The letter is two bytes in UTF-8 and gives two escapes. A space becomes %20 and not a plus
  // sign, which mail programs may show as it is.
  EXPECT_EQ(Card::MyEscapeURL("ų +"), "%C5%B3%20%2B");

  Play("tap Close");
  // The menu music comes back a frame after the card has closed.
  Step();
  EXPECT_FALSE(audio.IsSoundPlaying("Audio/Music/Greeting_Christmas"));
  EXPECT_TRUE(audio.IsSoundPlaying("MenuMusic"));
}

// Sharing is counted as shared only when the share flow says that the post is up, as every other share is.
TEST_F(GreetingCard, CountsAShareOnlyOnceItIsPosted) {
  dialogs().ShowDialogGreetingCard(HolidayType::Halloween);
  // Three rounds through the same share window: cancelled, failed and posted. The first two must
  // leave no shared event, so the last check can only be met by the third.
  Play(R"play(wait ShareCard
          tap ShareCard
          expect event "Social:Greeting:Halloween:FB_Init"
          wait "Test player A"
          tap "Test player A"
          wait "Share (test)"
          tap "Cancel"
          wait 1
          expect not event "FB_Shared"
          tap ShareCard
          wait "Share (test)"
          tap "Fail"
          wait 1
          expect not event "FB_Shared"
          tap ShareCard
          wait "Share (test)"
          tap "Share (test)"
          wait 1
          expect event "Social:Greeting:Halloween:FB_Shared")play");
}

// A new player's first start in the season, when the title screen shows the card by itself.
class FirstStartInTheSeason : public GameTest {
 public:
  void SetUp() override {
    // The date must be set before the launch, because the title screen decides on the card when it
    // is entered.
    HolidayCalendar::GoTo(2025, 12, 20);
    Launch();
  }

  // Lists the names of the open dialogs from the bottom up. A dialog still waiting its turn is not
  // among them.
  static std::vector<std::string> Stacked() {
    std::vector<std::string> names;
    for (const IDialog* dialog : DialogsManager::instance().activeDialogs()) names.push_back(dialog->dialogName);
    return names;
  }
};

TEST_F(FirstStartInTheSeason, TheCardWaitsUntilTheTermsAreAccepted) {
  Play("wait \"Accept\"\n wait 2\n expect not SendEmail");
  EXPECT_THAT(Stacked(), testing::ElementsAre("TermsAndPrivacy"));
  // The card is already known to the manager although it is not open: waiting dialogs count for
  // this query.
  EXPECT_TRUE(DialogsManager::instance().HasActiveDialogWithName("GreetingCard"));
  Play("tap \"Accept\"\n wait SendEmail");
  EXPECT_THAT(Stacked(), testing::ElementsAre("GreetingCard"));
  Play("tap Close\n wait not SendEmail\n expect Start");
}

}  // namespace
}  // namespace fk
