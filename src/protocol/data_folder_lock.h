// The claim that the game and fendrake-server make on a data folder, so that two programs never share one: the game's
// save, and the database of a backend, each expect to be the only writer.
#pragma once

#include <filesystem>
#include <string_view>

#include "files/own_files.h"

namespace fk::protocol {

// Makes the folder and locks it for as long as it lives. The system releases the lock however the process ends.
class DataFolderLock {
 public:
  // Throws std::runtime_error, with a message fit to show, when the folder cannot be written, when it belongs to
  // another user or others may write to it, or when another program holds it. `program` is the name that such a refusal
  // gives for this one.
  DataFolderLock(const std::filesystem::path& folder, std::string_view program);
  DataFolderLock(const DataFolderLock&) = delete;
  DataFolderLock& operator=(const DataFolderLock&) = delete;
  ~DataFolderLock();

  static constexpr char kFileName[] = "lock";

 private:
  files::OpenFile lockFile_;
};

}  // namespace fk::protocol
