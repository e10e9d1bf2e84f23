#include "platform/state_file.h"

#include <string>

#include "engine/application.h"
#include "engine/files.h"
#include "engine/log.h"

namespace fk {

std::filesystem::path StateFile(std::string_view name) {
  return Application::dataFolder() / (std::string(name) + ".json");
}

bool ReadStateFile(const std::filesystem::path& file, const std::function<void(std::string_view)>& read) {
  const std::optional<std::string> text = ReadFile(file);
  try {
    if (text) read(*text);
    return true;
  } catch (const std::exception& error) {
    const std::string aside = file.string() + ".unreadable";
    LogWarning("Cannot understand {}, which is set aside as {}: {}", file.string(), aside, error.what());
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
