// fendrake: the game in a window.
#include <csignal>
#include <cstdlib>

#include <fmt/format.h>
#include <CLI/CLI.hpp>

#include "app/game.h"
#include "app/launch.h"
#include "engine/audio/audio_source.h"
#include "engine/engine.h"
#include "engine/singleton.h"
#include "engine/window.h"
#include "protocol/data_folder_lock.h"

int main(int argc, char** argv) try {
  using namespace fk;

  LaunchOptions launch;
  CLI::App commandLine("Fendrake: walk, scan, fight, craft and collect. F1 in the game shows the keys.", "fendrake");
  launch.AddTo(commandLine);
  CLI11_PARSE(commandLine, argc, argv);
  launch.DefaultToUserFolders();
  const Settings settings = launch.ReadSettings();
  // Taken before the window and the engine and so released after them, since locals are destroyed
  // in reverse order: no other holder of this lock can use the folder while the engine still shuts
  // down.
  const protocol::DataFolderLock lock(launch.dataFolder, "fendrake");

  // Closing the terminal must save the game like any other way of ending it.
  std::signal(SIGHUP, [](int) { std::raise(SIGTERM); });
  Window window({.title = "Fendrake",
                 .width = settings.windowWidth,
                 .height = settings.windowHeight,
                 .vsync = settings.vsync,
                 .frameCap = settings.frameCap});
  const Engine engine(launch.dataFolder);
  Singleton<Settings>() = settings;
  OpenAudioDevice();
  StartGame({.contentFolder = launch.contentFolder, .user = PhoneUser::Person});
  window.Run();
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  // The locals of a function try block are gone by now, so the engine and the lock are already
  // released. The message goes to ShowFatalMessage too, because a game started from a desktop may
  // have no terminal.
  fmt::print(stderr, "fendrake: {}\n", error.what());
  fk::ShowFatalMessage("Fendrake", error.what());
  return EXIT_FAILURE;
}
