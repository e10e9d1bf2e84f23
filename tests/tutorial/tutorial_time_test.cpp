#include "engine/clock.h"
#include "tests/support/game_test.h"
#include "tutorial/tutorial_manager.h"

namespace fk {
namespace {

using TutorialTime = GameTest;

// A hint that stops time, asked for while a fight's pause dialog has stopped it, left time stopped for good once the
// pause was over: every later hint waited for game time that never passed, behind blockers that covered the screen.
TEST_F(TutorialTime, AHintAskedForDuringAPauseLetsTimeRunWhenItIsDone) {
  LaunchAsPlayer();
  Time::SetScale(0);
  TutorialManager::instance().ShowTutorialForArea(nullptr, {}, {2, 2, 0}, {.infoText = "Look", .pause = true});
  Step(2);
  Time::SetScale(1);
  Play(R"(wait ClickCatcher
          tap ClickCatcher
          wait not ClickCatcher)");
  EXPECT_EQ(Time::scale(), 1);

  // Asked for while time runs, it stops time until it is done.
  TutorialManager::instance().ShowTutorialForArea(nullptr, {}, {2, 2, 0}, {.infoText = "Look", .pause = true});
  Step(2);
  EXPECT_EQ(Time::scale(), 0);
  Play(R"(tap ClickCatcher
          wait not ClickCatcher)");
  EXPECT_EQ(Time::scale(), 1);
}

}  // namespace
}  // namespace fk
