#include "files/own_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdint>
#include <string>
#include <utility>

namespace fk::files {
namespace {

constexpr mode_t kOwnerOnly = S_IRUSR | S_IWUSR;
constexpr mode_t kOwnFolder = S_IRWXU;

class Category : public std::error_category {
 public:
  const char* name() const noexcept override { return "files"; }
  std::string message(int value) const override {
    switch (static_cast<FileError>(value)) {
      case FileError::Link: return "a link stands there, and it is not followed";
      case FileError::NotRegular: return "it is not a regular file";
      case FileError::TooLarge: return "it is too large";
      case FileError::NotOwned: return "it belongs to another user";
      case FileError::WritableByOthers: return "other users may write to it";
    }
    return "unknown error";
  }
};

std::error_code LastError() {
  switch (errno) {
    // With O_NOFOLLOW a link at the name gives ELOOP; a pipe without a reader gives ENXIO.
    case ELOOP: return FileError::Link;
    case EISDIR:
    case ENXIO: return FileError::NotRegular;
    default: return {errno, std::generic_category()};
  }
}

std::error_code CheckRegular(int descriptor) {
  struct stat status{};
  if (fstat(descriptor, &status) != 0) return LastError();
  if (S_ISLNK(status.st_mode)) return FileError::Link;
  return S_ISREG(status.st_mode) ? std::error_code() : FileError::NotRegular;
}

// O_NONBLOCK keeps the open from waiting for a pipe's writer; reads and writes of the regular file block as usual.
OpenFile Open(const std::filesystem::path& path, int flags, bool followLink, std::error_code& error) {
  flags |= O_CLOEXEC | O_NONBLOCK | (followLink ? 0 : O_NOFOLLOW);
  OpenFile file(open(path.c_str(), flags, kOwnerOnly));
  if (!file) {
    error = LastError();
    return {};
  }
  error = CheckRegular(file.descriptor());
  if (!error && fcntl(file.descriptor(), F_SETFL, fcntl(file.descriptor(), F_GETFL) & ~O_NONBLOCK) != 0) {
    error = LastError();
  }
  return error ? OpenFile() : std::move(file);
}

std::error_code Read(const std::filesystem::path& path, std::string& bytes, std::size_t limit, bool followLink) {
  bytes.clear();
  std::error_code error;
  const OpenFile file = Open(path, O_RDONLY, followLink, error);
  if (error) return error;
  struct stat status{};
  if (fstat(file.descriptor(), &status) != 0) return LastError();
  if (static_cast<std::uintmax_t>(status.st_size) > limit) return FileError::TooLarge;
  bytes.reserve(static_cast<std::size_t>(status.st_size));
  char block[1 << 16];
  // The size is checked again as the bytes come, since the file may grow.
  while (const ssize_t count = read(file.descriptor(), block, sizeof block)) {
    if (count < 0 && errno == EINTR) continue;
    if (count < 0) return LastError();
    if (bytes.size() + static_cast<std::size_t>(count) > limit) return FileError::TooLarge;
    bytes.append(block, static_cast<std::size_t>(count));
  }
  return {};
}

}  // namespace

std::error_code make_error_code(FileError error) {
  static const Category category;
  return {static_cast<int>(error), category};
}

OpenFile::OpenFile(OpenFile&& other) noexcept : descriptor_(std::exchange(other.descriptor_, -1)) {}

OpenFile& OpenFile::operator=(OpenFile&& other) noexcept {
  if (this != &other) {
    if (descriptor_ >= 0) close(descriptor_);
    descriptor_ = std::exchange(other.descriptor_, -1);
  }
  return *this;
}

OpenFile::~OpenFile() {
  if (descriptor_ >= 0) close(descriptor_);
}

OpenFile OpenOwnFile(const std::filesystem::path& path, Opening opening, std::error_code& error) {
  constexpr int kFlags[] = {O_RDONLY, O_RDWR | O_CREAT, O_WRONLY | O_APPEND | O_CREAT};
  return Open(path, kFlags[static_cast<int>(opening)], false, error);
}

std::error_code ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
  return Read(path, bytes, limit, false);
}

std::error_code ReadGivenFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
  return Read(path, bytes, limit, true);
}

std::error_code MakeOwnerOnly(const std::filesystem::path& path) {
  // A path descriptor opens even a file that its owner may not read, and at a link it holds the link itself.
  const OpenFile file(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!file) return LastError();
  if (const std::error_code error = CheckRegular(file.descriptor())) return error;
  // The descriptor's own entry leads to the very file that was checked, whatever has happened to the name since.
  const std::string self = "/proc/self/fd/" + std::to_string(file.descriptor());
  return chmod(self.c_str(), kOwnerOnly) == 0 ? std::error_code() : LastError();
}

std::error_code MakeOwnFolder(const std::filesystem::path& folder) {
  std::filesystem::path made;
  for (const std::filesystem::path& part : folder) {
    made /= part;
    if (mkdir(made.c_str(), kOwnFolder) != 0 && errno != EEXIST) return {errno, std::generic_category()};
  }
  struct stat status{};
  if (stat(folder.c_str(), &status) != 0) return {errno, std::generic_category()};
  if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  if (status.st_uid != geteuid()) return FileError::NotOwned;
  if (status.st_mode & (S_IWGRP | S_IWOTH)) return FileError::WritableByOthers;
  return access(folder.c_str(), W_OK) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

}  // namespace fk::files
