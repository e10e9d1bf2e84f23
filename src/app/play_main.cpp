// fendrake-play: the real game, headless and on a stepped clock, driven by a script. See docs/testing.md.
#include <sys/mman.h>
#include <sys/prctl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <csignal>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/driver/driver.h"
#include "app/game.h"
#include "app/launch.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/engine.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "protocol/data_folder_lock.h"

namespace fk {
namespace {

struct Options {
  LaunchOptions launch;
  std::uint64_t seed = 1;
  std::filesystem::path script;
  bool failFast = false;
};

// What one process of the game hands to the next, in memory that they share.
struct Progress {
  std::size_t nextLine = 0;
  int lives = 0;
  int width = 0;
  int height = 0;
  int monkeyInputsLeft = 0;
  bool restart = false;
  bool failed = false;
};

// Byte by byte, so that what follows a restart is still there for the next process.
std::optional<ScriptLine> ReadStandardInput(std::size_t index) {
  ScriptLine line{fmt::format("line {}", index + 1)};
  char byte = 0;
  while (read(STDIN_FILENO, &byte, 1) == 1 && byte != '\n') line.text += byte;
  return byte == 0 ? std::nullopt : std::optional(line);
}

void Print(const nlohmann::ordered_json& answer) {
  fmt::print("{}\n", answer.dump(-1, ' ', false, nlohmann::ordered_json::error_handler_t::replace));
  std::fflush(stdout);
}

void RunCommands(const Options& options, Driver& driver, Progress& progress) {
  const std::vector<ScriptLine> script =
      options.script.empty() ? std::vector<ScriptLine>() : ReadScript(options.script);
  const auto nextLine = [&]() -> std::optional<ScriptLine> {
    if (const int left = std::exchange(progress.monkeyInputsLeft, 0))
      return ScriptLine{"monkey", fmt::format("monkey {}", left)};
    const std::size_t index = progress.nextLine++;
    if (options.script.empty()) return ReadStandardInput(index);
    return index < script.size() ? std::optional(script[index]) : std::nullopt;
  };

  while (const std::optional<ScriptLine> line = nextLine()) {
    nlohmann::ordered_json answer = driver.Execute(line->text);
    if (answer.is_null()) continue;
    driver.SaveClock();
    if (answer["ok"] == false) {
      answer["at"] = line->origin + ": " + line->text;
      progress.failed = true;
    }
    progress.restart = driver.wantsRestart();
    progress.monkeyInputsLeft = driver.monkeyInputsLeft();
    // An interrupted monkey answers when it has made all of its inputs.
    if (progress.monkeyInputsLeft == 0) Print(answer);
    if (progress.failed && options.failFast) return Print(driver.Execute("look"));
    if (progress.restart) return;
  }
}

void LiveOnce(const Options& options, Progress& progress) {
  const Settings settings = options.launch.ReadSettings();
  LogRecorder log;
  {
    const Engine engine(options.launch.dataFolder);
    Singleton<Settings>() = settings;
    Screen::SetSize(settings.windowWidth, settings.windowHeight);
    Screen::SetSize(progress.width, progress.height);
    // Another seed in each life, or every one would begin with the same luck and the same monkey.
    const std::uint64_t seed = options.seed + progress.lives * 1'000'003ull;
    Driver driver(log, seed);
    driver.RestoreClock();
    StartGame({.contentFolder = options.launch.contentFolder, .seed = seed});
    RunCommands(options, driver, progress);
    progress.width = Screen::width();
    progress.height = Screen::height();
    for (const std::string& line : driver.TakeMissingTexts()) {
      fmt::print(stderr, "fendrake-play: a missing text: {}\n", line);
      progress.failed = true;
    }
  }
  if (!log.TakeErrors().empty()) progress.failed = true;
}

int Play(Options options) {
  std::optional<TemporaryFolder> scratch;
  if (options.launch.dataFolder.empty()) options.launch.dataFolder = scratch.emplace().path();
  const protocol::DataFolderLock lock(options.launch.dataFolder, "fendrake-play");
  void* shared = mmap(nullptr, sizeof(Progress), PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
  if (shared == MAP_FAILED) throw std::bad_alloc();
  Progress& progress = *new (shared) Progress;

  // This process only waits. The game runs in a child, and `restart` replaces that with a new one.
  do {
    const pid_t child = fork();
    if (child == 0) {
      prctl(PR_SET_PDEATHSIG, SIGKILL);
      // By this name a test that kills the game finds it, and not the task that this process's leak check starts at
      // exit.
      prctl(PR_SET_NAME, "fendrake-game");
      try {
        LiveOnce(options, progress);
      } catch (const std::exception& error) {
        fmt::print(stderr, "fendrake-play: {}\n", error.what());
        std::exit(EXIT_FAILURE);
      }
      std::exit(EXIT_SUCCESS);
    }
    int status = 0;
    if (child < 0 || waitpid(child, &status, 0) != child) throw std::runtime_error("cannot start the game");
    if (WIFSIGNALED(status)) throw std::runtime_error(fmt::format("the game died of: {}", strsignal(WTERMSIG(status))));
    if (status != 0) return EXIT_FAILURE;
    ++progress.lives;
  } while (std::exchange(progress.restart, false) && !(progress.failed && options.failFast));
  return progress.failed ? EXIT_FAILURE : EXIT_SUCCESS;
}

}  // namespace
}  // namespace fk

int main(int argc, char** argv) try {
  fk::Options options;
  CLI::App commandLine(
      "Plays Fendrake without a display, one command a line. With no --data-dir it starts as a new player.",
      "fendrake-play");
  commandLine.add_option("script", options.script, "The commands; standard input when there is none");
  commandLine.add_option("--seed", options.seed, "The same seed and script give the same game")->capture_default_str();
  commandLine.add_flag("--fail-fast", options.failFast,
                       "Stop at the first command that fails, and print what is on screen");
  options.launch.AddTo(commandLine);
  CLI11_PARSE(commandLine, argc, argv);
  return fk::Play(std::move(options));
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-play: {}\n", error.what());
  return EXIT_FAILURE;
}
