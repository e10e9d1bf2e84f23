/*
 * Reads the desktop's language, and opens addresses in another program without holding up a frame.
 * OpenAddress checks the address, finds the opener and spawns it, then posts WatchOpener, which
 * posts itself again until the child has ended. The `ended` callback is moved along that chain and
 * is called once, at whichever point the attempt finishes.
 */
#include "engine/desktop.h"

#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <memory>
#include <ranges>

#include <SDL.h>

#include "engine/main_thread.h"
#include "engine/text.h"

extern char** environ;

namespace fk {
namespace {

bool IsExecutableFile(const std::filesystem::path& path) {
  // With an error code a missing path gives false instead of throwing. Folders can pass the X_OK
  // test as well, hence the test for a regular file.
  std::error_code error;
  return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

bool IsWebOrMailAddress(const std::string& address) {
  constexpr std::string_view kSchemes[] = {"http://", "https://", "mailto:"};
  const std::string lower = ToLowerAscii(address);
  return std::ranges::any_of(kSchemes, [&](std::string_view scheme) { return lower.starts_with(scheme); });
}

// Once a frame until the opener has exited, so that it is reaped and its status read.
void WatchOpener(pid_t child, std::function<void(bool)> ended) {
  int status = 0;
  // WNOHANG gives 0 while the child runs, its id once it has ended and -1 on an error, which is
  // reported below as a failure.
  const pid_t done = waitpid(child, &status, WNOHANG);
  if (done == 0) {
    return PostToMainThread([child, ended = std::move(ended)]() mutable { WatchOpener(child, std::move(ended)); });
  }
  ended(done == child && WIFEXITED(status) && WEXITSTATUS(status) == 0);
}

}  // namespace

std::string Desktop::language() {
  // The list is in order of preference and ends with an entry whose language is null, so an empty
  // list gives the empty string.
  const std::unique_ptr<SDL_Locale, decltype(&SDL_free)> locales(SDL_GetPreferredLocales(), SDL_free);
  return locales && locales->language ? ToLowerAscii(locales->language) : "";
}

std::optional<std::filesystem::path> Desktop::FindProgram(std::string_view name, std::string_view searchPath) {
  if (name.empty()) return std::nullopt;
  if (name.find('/') != std::string_view::npos) {
    const std::filesystem::path path(name);
    return IsExecutableFile(path) ? std::optional(path) : std::nullopt;
  }
  for (const auto folder : std::views::split(searchPath, ':')) {
    // An empty entry is the working folder, which is not searched: the game's folder is nobody's program.
    if (folder.empty()) continue;
    const std::filesystem::path path = std::filesystem::path(std::string_view(folder.begin(), folder.end())) / name;
    if (IsExecutableFile(path)) return path;
  }
  return std::nullopt;
}

void Desktop::OpenAddress(const std::string& address, const std::string& opener, std::function<void(bool)> ended) {
  const char* searchPath = std::getenv("PATH");
  const std::optional<std::filesystem::path> program =
      IsWebOrMailAddress(address) ? FindProgram(opener, searchPath ? searchPath : "") : std::nullopt;
  if (!program) return ended(false);

  // posix_spawn takes its arguments as pointers to non-const characters, so they point into local
  // copies.
  std::string programText = program->string(), argument = address;
  char* argv[] = {programText.data(), argument.data(), nullptr};
  pid_t child = 0;
  // The result is an error number, not -1 with errno, so anything but 0 means that no child was
  // started.
  if (posix_spawn(&child, programText.c_str(), nullptr, nullptr, argv, environ) != 0) return ended(false);
  PostToMainThread([child, ended = std::move(ended)]() mutable { WatchOpener(child, std::move(ended)); });
}

}  // namespace fk
