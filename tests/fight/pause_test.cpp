// The pause of a fight and leaving it, in the real fight scene.

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "fight/player_ai_stupid.h"
#include "fight/player_local.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/fight_scene_test.h"

namespace fk {
namespace {

class FightPause : public FightSceneTest {
 protected:
  static OwnedMonster& own() { return *AllPersistentInfo::instance().userOwnedMonsters_list.at(0); }
};

TEST_F(FightPause, StopsTimeOnceAndGivesBackTheScaleThatItFound) {
  EnterFight();
  // As a tutorial hint may have done.
  Time::SetScale(0.5f);
  Play("key Escape\nwait \"Paused\"\nexpect \"loses half\"\npause\nresume\npause\nresume\nwait 2");
  EXPECT_EQ(Time::scale(), 0);
  EXPECT_EQ(manager().fightSubState, FightManager::FightStateEnum::PreFight);
  EXPECT_EQ(DialogsManager::instance().activeDialogs().size(), 1u);
  // The key continues, as the button does.
  Play("key Escape\nwait not \"Paused\"");
  EXPECT_EQ(Time::scale(), 0.5f);
}

TEST_F(FightPause, ThatLostItsDialogStillGivesTimeBackWhenTheSceneGoes) {
  EnterFight();
  Play("key Escape\nwait \"Paused\"");
  DialogsManager::instance().HideAllDialogs();
  Play("key Escape\nwait \"Paused\"");
  DialogsManager::instance().HideAllDialogs();
  EXPECT_EQ(Time::scale(), 0);
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightTypeSelectScreen;
  Play("wait screen fightTypeSelect");
  EXPECT_EQ(Time::scale(), 1);
}

TEST_F(FightPause, LeavingLateCostsNothingAndCountsNoFight) {
  StartFight();
  const double health = own().currentHealth;
  manager().whichTurnX2 = 3;
  Play(R"(tap PauseButton
          wait "Paused"
          expect not "loses half"
          tap "Leave"
          wait screen fightTypeSelect)");
  EXPECT_EQ(own().currentHealth, health);
  EXPECT_TRUE(AllPersistentInfo::instance().quitFromPreviousFight);
  EXPECT_EQ(AllPersistentInfo::instance().userInfo->totalFights, 0);
}

TEST_F(FightPause, BackAfterTheLastBlowLeavesAtOnceAndForfeitsTheRewards) {
  StartFight();
  const int coins = AllPersistentInfo::instance().currency1.intValue();
  Play("backend fault EndFight hold");
  manager().player2->monster()->currentHealth = 1;
  Play("tap Ability1Button\nwait 0.4\ntap SecondClickCatcher");
  ASSERT_TRUE(StepUntil([this] { return backend().faults().HeldCount() == 1; }));
  EXPECT_EQ(manager().fightSubState, FightManager::FightStateEnum::Ended);
  Play("key Escape\nbackend release\nwait screen fightTypeSelect\nwait 2\nexpect not Dialog_Content_FightRewards");
  EXPECT_EQ(AllPersistentInfo::instance().currency1.intValue(), coins);
  EXPECT_FALSE(LoadingScreenManager::instance().visible());
}

// The end of a fight clears away every dialog. A pause dialog that went with them left time stopped, and the
// level-up's hint waited for it for ever behind blockers that covered the screen.
TEST_F(FightPause, TimeRunsAgainWhenThePauseDialogIsClearedAway) {
  StartFight();
  Play("key Escape");
  ASSERT_EQ(Time::scale(), 0);
  DialogsManager::instance().HideAllDialogs();
  Step(2);
  EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
}  // namespace fk
