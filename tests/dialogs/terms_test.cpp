/*
 * Launches the game as a new player and checks that the terms bubble withstands Escape and a tap
 * elsewhere, that its link opens the page, and that accepting closes it.
 */
#include "platform/simulated_phone.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

// A new player, whose game starts by asking for the terms.
class Terms : public GameTest {
 public:
  void SetUp() override { Launch(); }
};

TEST_F(Terms, TheBubbleOpensThePageInThePlayersLanguageAndOnlyAcceptingCloses) {
  Play(R"(wait TermsLink
          key Escape
          tap 10 700
          wait 0.5
          tap TermsLink
          expect "Accept")");
  EXPECT_THAT(SimulatedPhone::instance().record.openedAddresses,
              testing::ElementsAre(testing::EndsWith("/t-and-p/?lang=EN")));
  // Reading the page is not consent: the timestamp stays empty until Accept is tapped.
  EXPECT_FALSE(AllPersistentInfo::tempTosTimestamp());
  Play("tap \"Accept\"\nwait not \"Accept\"");
  EXPECT_TRUE(AllPersistentInfo::tempTosTimestamp());
}

}  // namespace
}  // namespace fk
