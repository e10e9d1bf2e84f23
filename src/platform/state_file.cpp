/*
 * Keeps named pieces of state as JSON files in the data folder. Reading tells three cases apart: a
 * missing file counts as success, one that cannot be read throws, and one whose text the callback
 * rejects is renamed out of the way. A failed write is logged and returned as false.
 */
#include "platform/state_file.h"

#include <stdexcept>
#include <string>

#include <fmt/format.h>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fk {
namespace {

// Far above what the phone or a stand-in keeps.
constexpr std::size_t kLargestFile = std::size_t{16} << 20;

}  // namespace

std::filesystem::path StateFile(std::string_view name) {
  return Application::dataFolder() / (std::string(name) + ".json");
}

bool ReadStateFile(const std::filesystem::path& file, const std::function<void(std::string_view)>& read) {
  std::string text;
  const std::error_code error = files::ReadOwnFile(file, text, kLargestFile);
  if (error == std::errc::no_such_file_or_directory) return true;
  if (error) throw std::runtime_error(fmt::format("cannot read {}: {}", file.string(), error.message()));
  try {
    read(text);
    return true;
  } catch (const std::exception& fault) {
    const std::string aside = file.string() + ".unreadable";
    LogWarning("Cannot understand {}, which is set aside as {}: {}", file.string(), aside, fault.what());
    // On POSIX the rename replaces a file set aside earlier, so only the latest is kept. If it
    // fails, the result is false all the same.
    std::error_code ignored;
    std::filesystem::rename(file, aside, ignored);
    return false;
  }
}

bool WriteStateFile(const std::filesystem::path& file, std::string_view text) {
  const std::error_code error = WriteFileAtomically(file, text);
  if (error) LogWarning("Cannot write {}: {}", file.string(), error.message());
  return !error;
}

}  // namespace fk
