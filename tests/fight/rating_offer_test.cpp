/*
 * Checks when a player who comes back from a fight is asked to rate the game. Each test sets the
 * counters in the store, leaves a real fight through the pause menu and looks for the dialog. The
 * offer needs a second launch and a win, and comes once a session.
 */
#include "fight/rating_offer.h"

#include "dialogs/dialogs_manager.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tests/support/fight_scene_test.h"

namespace fk {
namespace {

// A player back in the game for the second time, who comes back from fights.
class RatingOffer : public FightSceneTest {
 protected:
  RatingOffer() { store().launchCount = 2; }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }

  void ComeBackFromAFight() {
    StartFight();
    Play("tap PauseButton\nwait \"Paused\"\ntap \"Leave\"\nwait screen fightTypeSelect\nwait 1");
  }
  void ComeBackFromAFightWon() {
    // An offer sets the wins back to 0, so each return needs a new one. The win is only written to
    // the store; the fight itself is left early.
    store().rateWins = 1;
    ComeBackFromAFight();
  }
  static bool Offered() {
    for (const IDialog* dialog : DialogsManager::instance().activeDialogs()) {
      if (dialog->dialogName == "Simple Message") return true;
    }
    return false;
  }
};

TEST_F(RatingOffer, ComesOnceASessionAfterAWinAndAtMostTwiceInAll) {
  ComeBackFromAFightWon();
  ASSERT_TRUE(Offered());
  Play("expect \"Having fun?\"\ntap DialogCancel\nwait 1");
  EXPECT_FALSE(Offered());
  Play("expect event \"Social:StoreVote:NotVoted_01\"");
  EXPECT_EQ(store().rateOffersCount, 1);
  EXPECT_EQ(store().rateWins, 0);

  ComeBackFromAFightWon();
  EXPECT_FALSE(Offered()) << "not twice in a session";

  // Clearing the flag stands for a new session, while the count of offers and the rating carry
  // over.
  store().rateDoNotShowDialogThisSession = false;
  ComeBackFromAFightWon();
  ASSERT_TRUE(Offered());
  Play("tap DialogAction\nwait 2\nexpect event \"Social:StoreVote:Voted_02\"");
  EXPECT_EQ(store().rateOffersCount, 2);
  EXPECT_TRUE(store().userInfo->ratedCurrentPlatform());

  store().rateDoNotShowDialogThisSession = false;
  ComeBackFromAFightWon();
  EXPECT_FALSE(Offered()) << "not after a rating";
}

TEST_F(RatingOffer, WaitsForTheSecondLaunchAndAWin) {
  // One condition is missing at a time: first the launch, then the win.
  store().launchCount = 1;
  ComeBackFromAFightWon();
  EXPECT_FALSE(Offered());

  store().launchCount = 2;
  store().rateWins = 0;
  ComeBackFromAFight();
  EXPECT_FALSE(Offered());
}

}  // namespace
}  // namespace fk
