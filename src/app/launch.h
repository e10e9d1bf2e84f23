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

// Makes the data folder and keeps every other copy of the game out of it. Throws std::runtime_error when it cannot be
// written or is in use. The system releases the lock however the process ends.
class DataFolderLock {
 public:
  explicit DataFolderLock(const std::filesystem::path& folder);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

 private:
  int file_ = -1;
};

}  // namespace fk
