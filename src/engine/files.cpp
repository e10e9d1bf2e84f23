#include "engine/files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>

#include "engine/scope_exit.h"

namespace fk {
namespace {

std::error_code LastError() { return {errno, std::generic_category()}; }

std::error_code WriteAndSync(int file, std::string_view bytes) {
  while (!bytes.empty()) {
    const ssize_t written = write(file, bytes.data(), bytes.size());
    if (written < 0 && errno != EINTR) return LastError();
    if (written > 0) bytes.remove_prefix(written);
  }
  return fsync(file) == 0 ? std::error_code() : LastError();
}

std::error_code SyncFolder(const std::filesystem::path& folder) {
  const int file = open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (file < 0) return LastError();
  const ScopeExit closeFile([file] { close(file); });
  return WriteAndSync(file, {});
}

}  // namespace

std::optional<std::string> ReadFile(const std::filesystem::path& path) {
  std::string bytes;
  if (files::ReadGivenFile(path, bytes)) return std::nullopt;
  return bytes;
}

std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, FileAccess access) {
  const std::filesystem::path folder = path.has_parent_path() ? path.parent_path() : ".";
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  if (error) return error;

  // A name of its own for each write, so that nothing left at one name, by a kill or by anyone, stops later writes.
  // It is made readable by the owner alone.
  std::string temporary = path.string() + ".tmp-XXXXXX";
  const int file = mkostemp(temporary.data(), O_CLOEXEC);
  if (file < 0) return LastError();
  {
    const ScopeExit closeFile([file] { close(file); });
    if (access == FileAccess::Everyone && fchmod(file, 0644) != 0) error = LastError();
    if (!error) error = WriteAndSync(file, bytes);
  }
  if (!error) std::filesystem::rename(temporary, path, error);
  if (error) {
    unlink(temporary.c_str());
    return error;
  }
  // The rename lasts only once the folder is on the disk too.
  return SyncFolder(folder);
}

}  // namespace fk
