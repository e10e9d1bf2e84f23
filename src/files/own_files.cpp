#include "files/own_files.h"

#include <fcntl.h>
#include <stdlib.h>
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

// Who a file must belong to, and who else may have rights to it.
enum class Rule {
  // A file that the program is given, such as what ships with it: a link to it is followed.
  Given,
  // The user's own, at the name itself.
  Own,
  // The same, and only its owner may read or write it.
  Private,
};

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
      case FileError::OpenToOthers: return "users other than its owner may read or change it";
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

// A file of the data folder that another user owns was put there by that user, while others could write to the folder:
// it is no file of this user's, whatever it holds.
std::error_code CheckRegular(int descriptor, Rule rule) {
  struct stat status{};
  if (fstat(descriptor, &status) != 0) return LastError();
  if (S_ISLNK(status.st_mode)) return FileError::Link;
  if (!S_ISREG(status.st_mode)) return FileError::NotRegular;
  if (rule != Rule::Given && status.st_uid != geteuid()) return FileError::NotOwned;
  if (rule == Rule::Private && (status.st_mode & (S_IRWXG | S_IRWXO)) != 0) return FileError::OpenToOthers;
  return {};
}

// O_NONBLOCK keeps the open from waiting for a pipe's writer; reads and writes of the regular file block as usual. Own
// files are never followed through a link.
OpenFile Open(int folder, const char* name, int flags, Rule rule, std::error_code& error) {
  flags |= O_CLOEXEC | O_NONBLOCK | (rule != Rule::Given ? O_NOFOLLOW : 0);
  OpenFile file(openat(folder, name, flags, kOwnerOnly));
  if (!file) {
    error = LastError();
    return {};
  }
  error = CheckRegular(file.descriptor(), rule);
  if (!error && fcntl(file.descriptor(), F_SETFL, fcntl(file.descriptor(), F_GETFL) & ~O_NONBLOCK) != 0) {
    error = LastError();
  }
  return error ? OpenFile() : std::move(file);
}

std::error_code Read(int folder, const char* name, std::string& bytes, std::size_t limit, Rule rule) {
  bytes.clear();
  std::error_code error;
  const OpenFile file = Open(folder, name, O_RDONLY, rule, error);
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

// Of the user alone. One that others could only read is made so. A data folder that others could write to is refused,
// since they could have put anything into it; a folder inside it is made the user's alone all the same, since what
// another user could have put there is refused in its turn, as a link or as a file of another owner.
std::error_code CheckFolder(int descriptor, bool isInside = false) {
  struct stat status{};
  if (fstat(descriptor, &status) != 0) return LastError();
  if (!S_ISDIR(status.st_mode)) return std::make_error_code(std::errc::not_a_directory);
  if (status.st_uid != geteuid()) return FileError::NotOwned;
  if (!isInside && (status.st_mode & (S_IWGRP | S_IWOTH))) return FileError::WritableByOthers;
  if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0 && fchmod(descriptor, kOwnFolder) != 0) return LastError();
  return {};
}

std::error_code WriteAndSync(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(static_cast<std::size_t>(written));
  }
  return fsync(file) == 0 ? std::error_code() : LastError();
}

constexpr int kTemporaryNameAttempts = 100;

std::string RandomSuffix() {
  constexpr std::string_view kLetters = "abcdefghijklmnopqrstuvwxyz0123456789";
  std::string suffix;
  for (int letter = 0; letter < 6; ++letter) suffix += kLetters[arc4random_uniform(kLetters.size())];
  return suffix;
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
  return Open(AT_FDCWD, path.c_str(), kFlags[static_cast<int>(opening)], Rule::Own, error);
}

std::error_code ReadOwnFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
  return Read(AT_FDCWD, path.c_str(), bytes, limit, Rule::Own);
}

std::error_code ReadOwnFile(const OpenFile& folder, const std::string& name, std::string& bytes, std::size_t limit) {
  return Read(folder.descriptor(), name.c_str(), bytes, limit, Rule::Own);
}

std::error_code ReadPrivateFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
  return Read(AT_FDCWD, path.c_str(), bytes, limit, Rule::Private);
}

std::error_code ReadGivenFile(const std::filesystem::path& path, std::string& bytes, std::size_t limit) {
  return Read(AT_FDCWD, path.c_str(), bytes, limit, Rule::Given);
}

std::error_code MakeOwnerOnly(const std::filesystem::path& path) {
  // A path descriptor opens even a file that its owner may not read, and at a link it holds the link itself.
  const OpenFile file(open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
  if (!file) return LastError();
  if (const std::error_code error = CheckRegular(file.descriptor(), Rule::Own)) return error;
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
  // The folder itself may be a link, which its user chose; what lies in it is reached through no link.
  const OpenFile opened(open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!opened) return errno == ENOTDIR ? std::make_error_code(std::errc::not_a_directory) : LastError();
  if (const std::error_code error = CheckFolder(opened.descriptor())) return error;
  return access(folder.c_str(), W_OK) == 0 ? std::error_code() : std::error_code(errno, std::generic_category());
}

OpenFile OpenOwnFolder(const std::filesystem::path& base, const std::filesystem::path& below, std::error_code& error) {
  OpenFile folder(open(base.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!folder) {
    error = LastError();
    return {};
  }
  error = CheckFolder(folder.descriptor());
  for (const std::filesystem::path& part : below.relative_path()) {
    if (error) break;
    if (part == "." || part.empty()) continue;
    if (part == "..") {
      error = std::make_error_code(std::errc::invalid_argument);
      break;
    }
    if (mkdirat(folder.descriptor(), part.c_str(), kOwnFolder) != 0 && errno != EEXIST) {
      error = LastError();
      break;
    }
    OpenFile inner(openat(folder.descriptor(), part.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    if (!inner) {
      // With O_DIRECTORY a link gives ENOTDIR, as a file does.
      struct stat status{};
      const bool isLink = errno == ENOTDIR &&
                          fstatat(folder.descriptor(), part.c_str(), &status, AT_SYMLINK_NOFOLLOW) == 0 &&
                          S_ISLNK(status.st_mode);
      error = isLink ? FileError::Link : LastError();
      break;
    }
    folder = std::move(inner);
    error = CheckFolder(folder.descriptor(), true);
  }
  return error ? OpenFile() : std::move(folder);
}

std::error_code WriteOwnFile(const OpenFile& folder, const std::string& name, std::string_view bytes) {
  if (name.empty() || name.find('/') != std::string::npos) return std::make_error_code(std::errc::invalid_argument);
  // A name of its own for each write, so that nothing left at one name, by a kill or by anyone, stops later writes.
  std::string temporary;
  OpenFile file;
  for (int attempt = 0; attempt < kTemporaryNameAttempts && !file; ++attempt) {
    temporary = name + ".tmp-" + RandomSuffix();
    file = OpenFile(openat(folder.descriptor(), temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                           kOwnerOnly));
    if (!file && errno != EEXIST) return LastError();
  }
  if (!file) return std::make_error_code(std::errc::file_exists);
  std::error_code error = WriteAndSync(file.descriptor(), bytes);
  file = OpenFile();
  // The rename replaces whatever stands at the name, a link included, and follows nothing.
  if (!error && renameat(folder.descriptor(), temporary.c_str(), folder.descriptor(), name.c_str()) != 0) {
    error = LastError();
  }
  if (error) {
    unlinkat(folder.descriptor(), temporary.c_str(), 0);
    return error;
  }
  // The rename lasts only once the folder is on the disk too.
  return fsync(folder.descriptor()) == 0 ? std::error_code() : LastError();
}

std::error_code MoveOwnFile(const OpenFile& from, const std::string& name, const OpenFile& to,
                            const std::string& newName) {
  if (renameat2(from.descriptor(), name.c_str(), to.descriptor(), newName.c_str(), RENAME_NOREPLACE) != 0) {
    return LastError();
  }
  return fsync(to.descriptor()) == 0 ? std::error_code() : LastError();
}

}  // namespace fk::files
