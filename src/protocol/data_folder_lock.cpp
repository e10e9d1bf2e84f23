#include "protocol/data_folder_lock.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <charconv>
#include <stdexcept>

#include <fmt/format.h>

namespace fk::protocol {
namespace {

constexpr std::string_view kSomeHolder = "another copy of the game or of fendrake-server";

bool IsProgramName(std::string_view name) {
  constexpr std::size_t kLongestName = 32;
  return !name.empty() && name.size() <= kLongestName && std::ranges::all_of(name, [](char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
  });
}

// Whoever holds the lock writes "NAME (process ID)" into the file, for the refusal of the next one. Anyone might have
// written the file, so of its text only a program's name and a number are shown.
std::string Holder(int file) {
  std::array<char, 256> text{};
  const ssize_t length = pread(file, text.data(), text.size(), 0);
  const std::string_view written(text.data(), length > 0 ? static_cast<std::size_t>(length) : 0);
  constexpr std::string_view kBeforeId = " (process ";
  const std::size_t nameEnd = written.find(kBeforeId);
  if (nameEnd == std::string_view::npos || !IsProgramName(written.substr(0, nameEnd))) return std::string(kSomeHolder);
  const std::string_view rest = written.substr(nameEnd + kBeforeId.size());
  long id = 0;
  const auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), id);
  if (error != std::errc() || id <= 0 || end == rest.data() + rest.size() || *end != ')') {
    return std::string(kSomeHolder);
  }
  return fmt::format("{} (process {})", written.substr(0, nameEnd), id);
}

}  // namespace

DataFolderLock::DataFolderLock(const std::filesystem::path& folder, std::string_view program) {
  // Another user who could write to the folder could put a link at any of its names, and have this program write
  // through it to wherever the link leads.
  if (const std::error_code error = files::MakeOwnFolder(folder)) {
    const bool isUnsafe = error == files::FileError::NotOwned || error == files::FileError::WritableByOthers;
    throw std::runtime_error(fmt::format(
        fmt::runtime(isUnsafe ? "the data folder {} is not safe to use: {}" : "cannot write to the data folder {}: {}"),
        folder.string(), error.message()));
  }
  std::error_code error;
  lockFile_ = files::OpenOwnFile(folder / kFileName, files::Opening::ReadWrite, error);
  if (error) {
    throw std::runtime_error(
        fmt::format("cannot write to the data folder {}: {}: {}", folder.string(), kFileName, error.message()));
  }
  if (flock(lockFile_.descriptor(), LOCK_EX | LOCK_NB) != 0) {
    throw std::runtime_error(
        fmt::format("the data folder {} is in use by {}", folder.string(), Holder(lockFile_.descriptor())));
  }
  const std::string holder = fmt::format("{} (process {})\n", program, getpid());
  // Only a message depends on it, so a failure to write it is no reason to refuse the folder.
  [[maybe_unused]] const bool isWritten =
      ftruncate(lockFile_.descriptor(), 0) == 0 &&
      pwrite(lockFile_.descriptor(), holder.data(), holder.size(), 0) == std::ssize(holder);
}

DataFolderLock::~DataFolderLock() = default;

}  // namespace fk::protocol
