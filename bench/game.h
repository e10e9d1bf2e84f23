#pragma once

#include "app/driver/driver.h"
#include "core/global_game_state_manager.h"
#include "engine/engine.h"
#include "engine/temporary_folder.h"

namespace fk::bench {

// The real game, with a new player and the embedded backend, steered by the test driver.
class Game {
 public:
  Game();

  // Throws when the command fails.
  void Execute(std::string_view command);

  // On a new player's title screen, so that no dialog covers what is measured next.
  void AcceptTerms();
  // A player who has accepted the terms and is through the tutorial, but only in the store: the backend will refuse its
  // actions.
  void MakeUpPlayer(int monsterId);
  // From the title screen, by way of the main screen and the choice of fights.
  void EnterFromFightChoice(TStateMessage screen);

 private:
  static constexpr std::uint64_t kSeed = 1;

  LogRecorder log_;
  TemporaryFolder folder_;
  Engine engine_{folder_.path()};
  Driver driver_{log_, kSeed};
};

}  // namespace fk::bench
