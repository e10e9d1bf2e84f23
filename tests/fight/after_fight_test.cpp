// What follows the last blow, in the real fight scene, against the real backend or one that refuses on cue.

#include "app/driver/account_plan.h"
#include "backend/backend_api.h"
#include "backend/envelopes.h"
#include "backend/payloads.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "dialogs/reward_panels.h"
#include "engine/http.h"
#include "engine/scene.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/after_fight_sequence.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/fight_scene_test.h"

namespace fk {
namespace {

constexpr int kGloop = 2;
// A refusal still travels as status 200 with the same envelope; only this word in place of "ok"
// tells the client that the call failed.
constexpr char kRefusal[] = "refused";

class AfterFight : public FightSceneTest {
 protected:
  // The transport is set through a static call and would outlive the test, so it is put back here,
  // even after a failed assertion.
  ~AfterFight() override { Http::SetTransport({}); }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  // The first owned monster, the one whose level and health the tests follow; at() throws if the
  // account has none.
  static OwnedMonster& own() { return *store().userOwnedMonsters_list.at(0); }
  static int coins() { return store().currency1.intValue(); }

  // A fight of that kind against a monster of level 1, which the player's first cast ends.
  void WinFight(FightType type, int enemyId = 13) {
    store().fightType = type;
    ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = -1;
    StartFight(enemyId);
    // With one point of health left, the single cast below is enough, whatever damage it rolls.
    manager().player2->monster()->currentHealth = 1;
    Play("tap Ability1Button\nwait 0.4\ntap SecondClickCatcher");
    // A throw ends the whole test, whereas an ASSERT in a helper would only leave the helper and
    // let the test go on with an unfinished fight.
    if (!StepUntil([] { return manager().fightSubState == FightManager::FightStateEnum::Ended; }, 20)) {
      throw std::runtime_error("the fight did not end");
    }
  }
  void SettleCalls() {
    // Answers change the store, so the tests wait for an idle backend before they read coins,
    // discoveries or monster stats.
    ASSERT_TRUE(StepUntil([] { return BackendAPI::instance().isIdle(); }));
  }

  // From now on the test answers in place of the backend: every call succeeds, but those to the endpoint are refused.
  static void RefuseCallsTo(std::string endpoint) {
    // The endpoint is captured by value because the transport is called long after this function
    // has returned.
    Http::SetTransport([endpoint](const HttpCall& call, Http::Answer answer) {
      // A call without a body is taken for the connectivity probe and gets its plain text, so that
      // a refused endpoint does not also look like a lost connection.
      if (!call.body) return answer({.status = 200, .body = "Microsoft NCSI"});
      const std::string word = call.url.ends_with(endpoint) ? kRefusal : "ok";
      // These three endpoints answer with currency totals instead of a bare message, so the body
      // must have that shape for the client to parse it.
      const bool answersWithTotals = call.url.ends_with("/UpdateUserOwnedMonster") ||
                                     call.url.ends_with("/AddUserCurrencies") || call.url.ends_with("/BuyItem");
      // The totals repeat what the store holds at the moment of the call, so a faked answer
      // neither pays nor charges anything.
      const CurrenciesWithMessage totals{coins(), store().currency2.intValue(), word};
      answer({.status = 200,
              .body = answersWithTotals ? ToJson(Response<CurrenciesWithMessage>(totals, 0))
                                        : ToJson(Response<SimpleResponse>(SimpleResponse{word}, 0))});
    });
  }
};

TEST_F(AfterFight, TheResultWaitsForTheConnectionThatWasLostAfterTheReportAndPaysOnce) {
  const int coinsBefore = coins();
  const std::int64_t fightsBefore = store().userInfo->totalFights;
  // Holding the answer to the report lets the test cut the connection between the request and its
  // reply.
  Play("backend fault EndFight hold");
  WinFight(FightType::RandomPlayer);
  ASSERT_TRUE(StepUntil([this] { return backend().faults().HeldCount() == 1; }));

  // The report is on its way when the connection goes.
  Play("backend fault /ncsi.txt 500 1000");
  // The check is started by hand, so that the loss is noticed while the report is still held.
  ManagerComponent::instance().StartRoutine(InternetConnectivityManager::instance().CheckConnectionState());
  ASSERT_TRUE(StepUntil([] { return !InternetConnectivityManager::instance().isConnected(); }));
  // The answer now arrives while offline: the fight is counted, but the reward dialog and the
  // coins must wait, even after three more seconds.
  Play("backend release\nwait \"To menu\"\nwait 3\nexpect not Dialog_Content_FightRewards");
  EXPECT_EQ(coins(), coinsBefore);
  EXPECT_EQ(store().userInfo->totalFights, fightsBefore + 1);

  Play("backend fault /ncsi.txt 500 0\nwait Dialog_Content_FightRewards\nexpect not \"To menu\"");
  SettleCalls();
  // Half of 48 to 88 for a quick fight, once; no coins were picked up.
  EXPECT_GE(coins() - coinsBefore, 24);
  EXPECT_LE(coins() - coinsBefore, 44);
  // Still one more than before: resuming after the lost connection must not count the fight a
  // second time.
  EXPECT_EQ(store().userInfo->totalFights, fightsBefore + 1);
  EXPECT_EQ(store().userInfo->totalWonFights, 1);
}

TEST_F(AfterFight, AVictoryAtAPlaceAnnouncesTheMonsterThatItDiscovers) {
  WinFight(FightType::GPSRandomSpot, kGloop);
  Play("wait Dialog_Content_FightRewards");
  SettleCalls();
  EXPECT_TRUE(store().userDiscoveredMonsters.contains(kGloop));
  // Comparing the whole list also catches a monster that was entered twice.
  EXPECT_EQ(store().newMonstersDiscovered, std::vector{kGloop});
  Play("tap DialogCancel\nwait \"New monster!\"\nexpect \"discovered Gloop\"\ntap DialogCancel\nwait AddAttack");
}

TEST_F(AfterFight, ARefusedDiscoveryIsNeitherMarkedNewNorAnnounced) {
  // Calls left from the set-up finish against the real backend before the transport is swapped.
  SettleCalls();
  RefuseCallsTo("/AddUserDiscoveredMonster");
  WinFight(FightType::GPSRandomSpot, kGloop);
  Play("wait Dialog_Content_FightRewards");
  SettleCalls();
  EXPECT_FALSE(store().userDiscoveredMonsters.contains(kGloop));
  EXPECT_TRUE(store().newMonstersDiscovered.empty());
  // AddAttack comes after the place where the announcement would stand, so waiting for it first
  // makes the absence meaningful.
  Play("tap DialogCancel\nwait AddAttack\nexpect not \"New monster!\"");
}

// Only a build without the map makes this offer after a quick fight, so the test puts it where the queue would.
class DiscoveryOffer : public AfterFight {
 protected:
  void OfferAfterQuickFight() {
    // Enough coins for the price of 500, whatever the fight adds.
    AdvanceAccount({.coins = 1000}, [this] { Step(); });
    WinFight(FightType::RandomPlayer, kGloop);
    Play("wait Dialog_Content_FightRewards");
    SettleCalls();
    // Taken only after the reward has settled, so that later differences show the price alone.
    coinsBefore = coins();
    DialogsManager::instance().HideAllDialogs();
    manager().afterFight->ShowOfferToDiscoverMonsterForCoinsDialog();
    Play("wait \"Discover Gloop for 500 coins?\"");
  }

  int coinsBefore = 0;
};

TEST_F(DiscoveryOffer, AnnouncesTheMonsterOnlyWhenTheBackendHasSoldIt) {
  OfferAfterQuickFight();
  // While the sale is held, the offer is gone and the loading screen stands in its place, but
  // nothing is announced yet.
  Play("backend fault AddUserDiscoveredMonster hold\ntap DialogAction\nwait 1");
  EXPECT_TRUE(LoadingScreenManager::instance().visible());
  Play("expect not \"Discover Gloop\"\nexpect not \"New monster!\"\nbackend release\nwait \"New monster!\"");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  SettleCalls();
  EXPECT_EQ(coins(), coinsBefore - 500);
  EXPECT_TRUE(store().userDiscoveredMonsters.contains(kGloop));
  EXPECT_EQ(store().newMonstersDiscovered, std::vector{kGloop});
  Play("tap DialogCancel\nwait AddAttack");
}

TEST_F(DiscoveryOffer, ARefusedSaleGoesOnWithoutAnnouncingOrCharging) {
  OfferAfterQuickFight();
  // Refusal starts only now, because the fight and its reward need the real backend.
  RefuseCallsTo("/AddUserDiscoveredMonster");
  Play("tap DialogAction\nwait AddAttack\nexpect not \"New monster!\"");
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
  // The faked totals echo the store, so a drop here could only come from the client charging by
  // itself.
  EXPECT_EQ(coins(), coinsBefore);
  EXPECT_TRUE(store().newMonstersDiscovered.empty());
}

TEST_F(AfterFight, AFirstVictoryBringsLevelTwoWhichStaysUntilItsPointIsSpentAndHeals) {
  WinFight(FightType::RandomPlayer);
  Play("wait Dialog_Content_FightRewards");
  const size_t ingredients = FindComponents<DroppedItemInDialogs>().size();
  EXPECT_TRUE(ingredients == 1 || ingredients == 2) << ingredients;
  // Escape is tried twice, since the level-up must refuse to close each time. Waiting for the
  // message to vanish in between ensures that the second one is new and not the first still
  // showing.
  Play(R"(tap DialogCancel
          wait AddAttack
          key Escape
          wait "Make a choice"
          tap "OK"
          wait not "Make a choice"
          key Escape
          wait "Make a choice"
          tap "OK"
          wait not "Make a choice"
          tap AddAttack
          wait not AddAttack)");
  SettleCalls();
  EXPECT_EQ(own().level(), 2);
  EXPECT_GE(own().experience, 100);
  EXPECT_LE(own().experience, 119);
  // The one point of the new level, spent by the tap on AddAttack.
  EXPECT_EQ(own().attack, 1);
  EXPECT_EQ(own().currentHealth, own().maxHealth());
}

TEST_F(AfterFight, ARefusedLevelUpLeavesTheHealthWithinTheOldMaximum) {
  WinFight(FightType::RandomPlayer);
  Play("wait Dialog_Content_FightRewards");
  // The fight's own updates must reach the real backend first; only the level-up that follows is
  // refused.
  SettleCalls();
  RefuseCallsTo("/UpdateUserOwnedMonster");
  Play("tap DialogCancel\nwait AddAttack\ntap AddAttack");
  SettleCalls();
  EXPECT_EQ(own().level(), 1);
  EXPECT_EQ(own().attack, 0);
  // Level and attack are back at their old values, so health must equal the maximum that goes with
  // them, not one raised by the refused level-up.
  EXPECT_EQ(own().currentHealth, own().maxHealth());
}

}  // namespace
}  // namespace fk
