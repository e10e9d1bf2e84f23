// Whole files. Any thread may use these.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <system_error>

#include "files/own_files.h"

namespace fk {

// None when it is missing or cannot be read. Only a regular file is read, of at most files::kReadLimit bytes. A link is
// followed, so this is for what the program is given, such as what ships with it: the files that the game keeps in its
// data folder are read with files::ReadOwnFile, which tells why a file cannot be read.
std::optional<std::string> ReadFile(const std::filesystem::path& path);

enum class FileAccess {
  // Read and written by the user who runs the game alone: anything that may hold the player's device id.
  OwnerOnly,
  // Readable by every user, such as a photo for the gallery.
  Everyone,
};

// Makes the folder if need be. However the process or the disk fails, the path holds all of the old bytes or all of
// the new ones. The result tests true for a failure, and no temporary file is left behind then.
[[nodiscard]] std::error_code WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes,
                                                  FileAccess access = FileAccess::OwnerOnly);

}  // namespace fk
