// Wires the layers together. Both functions need a running Engine whose Settings are in place, and throw
// std::runtime_error, with one line for the user, when something is unusable.
#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

#include "platform/start_phone.h"

namespace fk {

namespace server {
class Backend;
}

struct GameOptions {
  // Empty for the pack that ships with the game.
  std::filesystem::path contentFolder;
  // Of the game's and the embedded backend's chance.
  std::optional<std::uint64_t> seed;
  PhoneUser user = PhoneUser::Script;
  // For tests: the embedded backend listens on this port of the loopback interface, where calls are signed, instead
  // of on its socket. 0 picks a free one.
  std::optional<int> backendPort;
};

// Starts the phone and, unless the settings name a backend, the embedded one, and registers the scenes.
void PrepareGame(const GameOptions& options = {});
// The same, and requests the first scene, so that the next frame starts the game.
void StartGame(const GameOptions& options = {});

// Null when the game talks to another backend.
server::Backend* EmbeddedBackend();

}  // namespace fk
