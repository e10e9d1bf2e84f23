#include "protocol/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>

namespace fk::protocol {
namespace {

// Whoever holds the lock writes its name and process id into the file, for the refusal of the next one.
std::string Holder(int file) {
  std::array<char, 256> text{};
  const ssize_t length = pread(file, text.data(), text.size() - 1, 0);
  std::string holder(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  while (!holder.empty() && holder.back() == '\n') holder.pop_back();
  return holder.empty() ? "another copy of the game or of fendrake-server" : holder;
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::string_view program) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (!error && access(folder.c_str(), W_OK) == 0)
    file_ = open((folder / kFileName).c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0644);
  if (file_ < 0) {
    const std::string reason = error ? error.message() : std::strerror(errno);
    throw std::runtime_error(fmt::format("cannot write to the data folder {}: {}", folder.string(), reason));
  }
  if (flock(file_, LOCK_EX | LOCK_NB) != 0) {
    const std::string holder = Holder(file_);
    close(file_);
    throw std::runtime_error(fmt::format("the data folder {} is in use by {}", folder.string(), holder));
  }
  const std::string holder = fmt::format("{} (process {})\n", program, getpid());
  // Only a message depends on it, so a failure to write it is no reason to refuse the folder.
  [[maybe_unused]] const bool isWritten =
      ftruncate(file_, 0) == 0 && pwrite(file_, holder.data(), holder.size(), 0) == std::ssize(holder);
}

DataFolderLock::~DataFolderLock() { close(file_); }

}  // namespace fk::protocol
