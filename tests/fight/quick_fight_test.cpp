// Finding an opponent for a quick fight, against the real backend.

#include <gmock/gmock.h>

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "engine/random.h"
#include "engine/render/graphics.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

// Every test starts on the quick fight screen and sets its random draw and any backend fault
// before the tap on QuickFight, because that tap begins the search.
class QuickFight : public GameTest {
 protected:
  QuickFight() {
    LaunchAsPlayer();
    Play("tap Fight\nwait QuickFight");
  }
  static bool isFightScreen() {
    return GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().fight);
  }
};

TEST_F(QuickFight, ANewPlayerMeetsAGeneratedOpponentAtOnceHalfOfTheTime) {
  // Exactly the chance still counts.
  Random::Replace([] { return 0.5; });
  // The fault would catch and count a request for an opponent, so a count of 0 below shows that
  // none was sent.
  Play("backend fault GetOpponentMonster hold\ntap QuickFight");
  Step(3);
  EXPECT_TRUE(isFightScreen());
  EXPECT_EQ(backend().faults().HeldCount(), 0);
}

TEST_F(QuickFight, TheSetUpTidiesTheDeviceAndReadiesTheFightsShaders) {
  Random::Replace([] { return 0.5; });
  // The counts are compared with those from before the tap, since the launch may have added to
  // them.
  const GraphicsUpkeep before = Upkeep();
  Play("tap QuickFight\nwait screen fight\nwait SkipTurnButton");
  EXPECT_EQ(Upkeep().unloads, before.unloads + 1);
  EXPECT_EQ(Upkeep().warmUps, before.warmUps + 1);
  EXPECT_THAT(Upkeep().lastWarmedUp, testing::Contains(Shader::Toon));
  EXPECT_THAT(Upkeep().lastWarmedUp, testing::Not(testing::Contains(Shader::DepthMask))) << "only the fight's own";
}

TEST_F(QuickFight, AfterLeavingAFightTheOpponentComesFromTheBackend) {
  Random::Replace([] { return 0.0; });
  // A draw of 0.0 alone would give a generated opponent, so it is this flag that sends the
  // request.
  AllPersistentInfo::instance().quitFromPreviousFight = true;
  Play("backend fault GetOpponentMonster hold\ntap QuickFight");
  ASSERT_TRUE(StepUntil([this] { return backend().faults().HeldCount() == 1; }));
  EXPECT_TRUE(LoadingScreenManager::instance().visible());
  EXPECT_FALSE(isFightScreen());
  Play("backend release\nwait screen fight");
}

TEST_F(QuickFight, AnOpponentThatComesAfterTheWaitWasGivenUpIsDropped) {
  Random::Replace([] { return 0.9; });
  Play("backend fault GetOpponentMonster hold\ntap QuickFight");
  ASSERT_TRUE(StepUntil([this] { return backend().faults().HeldCount() == 1; }));
  // Hidden while the answer is still held, so the opponent is sure to arrive after the wait has
  // ended.
  LoadingScreenManager::instance().HideLoadingScreen(false);
  Play("backend release\nwait 3");
  EXPECT_FALSE(isFightScreen());
}

}  // namespace
}  // namespace fk
