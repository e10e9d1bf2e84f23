#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "platform/settings.h"

namespace CLI {
class App;
}

namespace fk {

// The options that the game and the test driver share. An empty path means the default.
struct LaunchOptions {
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;
  std::filesystem::path configFile;
  std::vector<std::string> assignments;

  void AddTo(CLI::App& commandLine);
  // The player's own folder and file, where the XDG conventions put them.
  void DefaultToUserFolders();
  // Throws std::runtime_error with one line for the user.
  Settings ReadSettings() const;
};

}  // namespace fk
