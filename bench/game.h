#pragma once

#include "app/driver/driver.h"
#include "engine/engine.h"
#include "engine/temporary_folder.h"

namespace fk::bench {

// The real game, with a new player and the embedded backend, steered by the test driver.
class Game {
 public:
  Game();

  // Throws when the command fails.
  void Execute(std::string_view command);

 private:
  static constexpr std::uint64_t kSeed = 1;

  LogRecorder log_;
  TemporaryFolder folder_;
  Engine engine_{folder_.path()};
  Driver driver_{log_, kSeed};
};

}  // namespace fk::bench
