#pragma once

#include <functional>
#include <string_view>

#include "app/driver/driver.h"
#include "app/game.h"
#include "tests/support/engine_test.h"

namespace fk {

// The whole game with the real embedded backend, for tests that mix the driver's commands with a look at the inside.
// The phone and the backend are running; the game itself starts with Launch or LaunchAsPlayer.
class GameTest : public EngineTest {
 public:
  // `beforeStart` runs before each start, once the settings are in place: for tests that point the game elsewhere.
  explicit GameTest(GameOptions options = {}, std::function<void()> beforeStart = {});

  // Starts the game as it is on the data folder, at first a new player's, and steps until its data is up to date.
  void Launch();
  // The same for a player who has accepted the terms, owns Trunkle and is through the tutorial, on the main screen.
  void LaunchAsPlayer();
  // Quits and launches again on the same data folder.
  void Relaunch();

  // Runs commands, one a line, and gives the last answer. One that fails ends the test, saying what is on screen.
  Driver::Answer Play(std::string_view commands);

  server::Backend& backend() const { return *EmbeddedBackend(); }

 private:
  GameOptions options_;
  std::function<void()> beforeStart_;
  Driver driver_{log(), 1};
};

}  // namespace fk
