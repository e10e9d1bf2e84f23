#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "tests/support/fight_scene_test.h"

namespace fk {
namespace {

using FightPause = FightSceneTest;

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
