/*
 * Runs the whole game on the test engine and feeds it driver commands. Each start goes through the
 * same order: the test's own hook, PrepareGame, then the menu scene. Relaunch repeats that order
 * on a new engine with the options kept from the constructor, and both LaunchAsPlayer and Play
 * rely on it.
 */
#include "tests/support/game_test.h"

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "engine/clock.h"
#include "engine/text.h"
#include "state/all_persistent_info.h"

namespace fk {

GameTest::GameTest(GameOptions options, std::function<void()> beforeStart)
    : options_(std::move(options)), beforeStart_(std::move(beforeStart)) {
  // A seed given by the test is kept.
  if (!options_.seed) options_.seed = 1;
  stuckWork = HeldRequestCount;
  if (beforeStart_) beforeStart_();
  PrepareGame(options_);
}

void GameTest::Launch() {
  Scenes::Load("MenuScene");
  const bool loaded =
      StepUntil([] { return AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate; });
  if (!loaded) throw std::runtime_error("the game did not load its data: " + driver_.Execute("look").dump());
  Step(2);
}

void GameTest::LaunchAsPlayer() {
  constexpr int kTrunkle = 1;
  constexpr std::int64_t kAllChapters = 63;
  Launch();
  BackendAPI& api = BackendAPI::instance();
  int answers = 0;
  // The monster and the progress are sent from inside the account's answer, since both belong to
  // an account that must exist first. Their own answers may come in either order, so the wait
  // counts to 2.
  api.GetUserData({.tosTimestamp = WallClock::UtcNow().ticks}, [&](const std::shared_ptr<UserDataResponse>& account) {
    BackendCalls::instance().Callback_GetUserInfo_initial(*account);
    api.AddFirstUserOwnedMonster(kTrunkle, "Trunkle", [&] { ++answers; });
    api.UpdateUserData({.tutorialProgress = kAllChapters}, [&] { ++answers; });
  });
  if (!StepUntil([&] { return answers == 2; })) throw std::runtime_error("the account could not be made");

  // The store has not heard of those two calls: have the next launch fetch the account.
  AllPersistentInfo::instance().prevUserDataUpdateTimestamp = 0;
  Relaunch();
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  StepSeconds(1);
}

void GameTest::Relaunch() {
  RestartEngine();
  // The hook runs again because its changes to the settings went with the old engine.
  if (beforeStart_) beforeStart_();
  PrepareGame(options_);
  Launch();
}

Driver::Answer GameTest::Play(std::string_view commands) {
  Driver::Answer last;
  for (const std::string& line : Split(commands, '\n')) {
    Driver::Answer answer = driver_.Execute(line);
    // A line without an answer leaves the previous one as the result.
    if (answer.is_null()) continue;
    if (answer["ok"] == false) {
      throw CommandFailure(
          fmt::format("{}: {}\n{}", Trim(line), answer["error"].get<std::string>(), driver_.Execute("look").dump()));
    }
    // Restarts before the next line is read, so that line already meets the relaunched game.
    if (driver_.wantsRestart()) Relaunch();
    last = std::move(answer);
  }
  return last;
}

}  // namespace fk
