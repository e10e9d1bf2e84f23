// The files in which the phone and the stand-ins keep their state. They lie beside the preferences and not in them,
// because signing out deletes those.
#pragma once

#include <filesystem>
#include <functional>
#include <string_view>

namespace fk {

// "NAME.json" in the data folder.
std::filesystem::path StateFile(std::string_view name);

// Gives the text to `read`, if the file is there. When that throws, the file is set aside under another name and the
// result is false. A file that is there but cannot be read (no right to it, a folder or a link in its place, a failing
// disk) throws std::runtime_error naming it, and is left as it is: the start stops rather than forget what it held.
bool ReadStateFile(const std::filesystem::path& file, const std::function<void(std::string_view)>& read);
// Atomically, from any thread. A failure is logged and gives false.
bool WriteStateFile(const std::filesystem::path& file, std::string_view text);

}  // namespace fk
