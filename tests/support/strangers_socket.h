// A process of another user that listens on a Unix socket and counts the bytes that it is sent, as a user who may
// write to the folder of the game's socket could put one there. It never answers. Only root can start one.
#pragma once

#include <sys/types.h>

#include <filesystem>

namespace fk {

class StrangersSocket {
 public:
  // The user that it runs as.
  static constexpr uid_t kStranger = 65534;
  static bool CanStart();

  // Whose file stands at the name: the stranger's, or this user's, as when it was this user's socket when the game
  // looked and the stranger's when the game connected. The listener is the stranger's either way.
  enum class File { Theirs, Ours };

  // Listens at `path` from the moment it is made.
  StrangersSocket(const std::filesystem::path& path, File file);
  StrangersSocket(const StrangersSocket&) = delete;
  StrangersSocket& operator=(const StrangersSocket&) = delete;
  ~StrangersSocket();

  // Ends it, and gives the bytes that it read over every connection it took, or -1 if it failed.
  long Stop();
  // How many connections it took, once stopped.
  long connections() const { return connections_; }

 private:
  pid_t child_ = -1;
  int channel_ = -1;
  long bytes_ = -1;
  long connections_ = -1;
};

}  // namespace fk
