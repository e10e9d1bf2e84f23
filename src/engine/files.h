// Whole files. Any thread may use these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

namespace fk {

// None when it is missing or cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

// Makes the folder if need be. However the process or the disk fails, the path holds all of the old bytes or all of
// the new ones. The result tests true for a failure.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes);

}  // namespace fk
