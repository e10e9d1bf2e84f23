// What the game's fuzzers share: an engine that lives as long as the process, set up as the game's tests set theirs up,
// and the reading of an input in parts.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/engine.h"
#include "engine/log.h"
#include "engine/temporary_folder.h"

namespace fk::fuzz {

// An engine with no window on an empty data folder, the shipped settings, the save's cipher, a stepped clock on a fixed
// day at UTC+2, a fixed seed and a backend that never answers. The log is kept quiet: the inputs are meant to be
// refused, and what a refusal logs is no fault. FENDRAKE_FUZZ_LOG=1 prints it.
class World {
 public:
  World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;
  ~World();

  // Frames, with posted work and routines, as in a test.
  static void Step(int frames = 1);
  const std::filesystem::path& dataFolder() const { return folder_.path(); }
  // Quits, lets `meanwhile` change the data folder, and starts a new engine on it, as a second launch would.
  void Restart(const std::function<void()>& meanwhile);

 private:
  void Start();

  LogListener quiet_;
  TemporaryFolder folder_;
  std::optional<Engine> engine_;
};

// The input, cut at each occurrence of the separator into at most `parts` pieces; missing ones are empty.
std::vector<std::string> Split(std::string_view input, std::string_view separator, std::size_t parts);

inline std::string_view AsText(const std::uint8_t* data, std::size_t size) {
  return {reinterpret_cast<const char*>(data), size};
}

}  // namespace fk::fuzz
