/*
 * Plays the shop's dialogs through scripted taps and compares the player's balances before and
 * after. The fixture launches the game for each test, and the expected values are differences from
 * what the player had at the start.
 */
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

class StoreDialog : public GameTest {
 public:
  StoreDialog() { LaunchAsPlayer(); }

  static int coins() { return AllPersistentInfo::instance().currency1.intValue(); }
  static int mutagens() { return AllPersistentInfo::instance().currency2.intValue(); }
};

TEST_F(StoreDialog, SellsCoinsForMutagensAndLeadsToMoreWhenTheyRunOut) {
  const int coinsBefore = coins(), mutagensBefore = mutagens();
  Play(R"(tap AddCoins
          tap Offer2/Card/Buy
          wait "Success!"
          wait "Nice!"
          tap "Nice!"
          tap Offer3/Card/Buy
          wait 1
          tap DialogAction
          wait "TEST 6.99"
          tap Close
          wait not Close
          tap Manage)");
  Relaunch();
  // Only the first offer was paid for: 450 coins and 25 mutagens become 950 and 15.
  EXPECT_EQ(coins(), coinsBefore + 500);
  EXPECT_EQ(mutagens(), mutagensBefore - 10);
}

TEST_F(StoreDialog, AOneTimeOfferSurvivesACancelAndGoesWhenPaid) {
  const int coinsBefore = coins();
  // The script contains )" after "Pay (test", which would end a plain raw string, hence the dash
  // in the delimiter.
  Play(R"-(tap Store
          tap SpecialTab
          tap Offer1/Card/Buy
          tap "Cancel"
          wait 2
          tap Offer1/Card/Buy
          tap "Pay (test)"
          wait "Nice!"
          tap "Nice!"
          wait not "Only once")-");
  EXPECT_EQ(coins(), coinsBefore + 2000);
}

TEST_F(StoreDialog, SellsNothingOffline) {
  const int coinsBefore = coins();
  // The first dialog must be gone before the last tap, or the final wait would be met by it.
  Play(R"(tap AddCoins
          wait Offer2/Card/Buy
          network off
          wait "No internet"
          tap DialogCancel
          wait not "No internet"
          tap Offer2/Card/Buy
          wait "No internet")");
  EXPECT_EQ(coins(), coinsBefore);
}

}  // namespace
}  // namespace fk
