// What the engine knows of, and asks of, the desktop that it runs on.
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace fk::Desktop {

// The user's language as a lower-case ISO 639 code; empty when the desktop does not say.
std::string language();

// The program that a name stands for: the name itself when it holds a slash, else the first executable file of that
// name in the folders of the search path, which is separated by colons. None when there is no such file.
std::optional<std::filesystem::path> FindProgram(std::string_view name, std::string_view searchPath);

// Hands an http, https or mailto address to the opener program as its one argument, with no shell in between; the
// opener is looked up on PATH. `ended` is called on the main thread with whether the opener ran and succeeded: at once
// for any other address and for an opener that is missing or cannot start, otherwise in a later frame, once it has
// exited. The frames do not wait for it.
void OpenAddress(const std::string& address, const std::string& opener, std::function<void(bool opened)> ended);

}  // namespace fk::Desktop
