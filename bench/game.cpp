/*
 * Starts the game inside the benchmark, steers it by driver commands and state messages, and
 * measures its start or a script. A Game has to exist before the store or the state manager is
 * used, and its member engine is built before the constructor starts the game. Failed commands
 * throw, so that a measurement ends instead of timing the wrong screen.
 */
#include "bench/game.h"

#include <stdexcept>

#include "app/game.h"
#include "app/settings_table.h"
#include "bench/bench.h"
#include "engine/engine.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk::bench {

Game::Game() {
  Singleton<Settings>() = ShippedSettings();
  Driver::RestoreClock();
  StartGame({.seed = kSeed});
}

void Game::Execute(std::string_view command) {
  const Driver::Answer answer = driver_.Execute(command);
  // A command may answer with nothing, which counts as success.
  if (answer.is_null() || answer["ok"] == true) return;
  throw std::runtime_error(fmt::format("{}: {}", command, answer["error"].get<std::string>()));
}

void Game::MakeUpPlayer(int monsterId) {
  constexpr std::int64_t kAllChapters = 63;
  AcceptTerms();
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.userInfo->tutorialProgress = kAllChapters;
  const auto monster = OwnedMonster::GetRandomStatsOwnedMonster(monsterId, 1, "Champion");
  monster->currentHealth = monster->maxHealth();
  // The same monster goes into the keyed collection and the list. The list is replaced whole, so
  // it holds just this one.
  store.userOwnedMonsters.Add(monsterId, monster);
  store.userOwnedMonsters_list = {monster};
}

void Game::AcceptTerms() {
  Execute("wait \"Accept\"");
  Execute("tap \"Accept\"");
  Execute("wait not \"Accept\"");
  Execute("wait Start");
  Execute("wait 1");
}

void Game::EnterFromFightChoice(TStateMessage screen) {
  // There is only one message at a time, so the game gets a moment to act on each before the next
  // overwrites it.
  for (const auto message : {TStateMessage::ShowMainScreen, TStateMessage::ShowFightTypeSelectScreen, screen}) {
    GlobalGameStateManager::instance().stateMessage = message;
    Execute("wait 0.05");
  }
}

void MeasureStart(Run& run) {
  Game game;
  game.Execute("wait Start");
  // The first picture belongs to the start, so it is drawn before the clock is read.
  run.DrawFrame();
  run.figures["start_ms"] = run.MillisecondsSinceLaunch();
  run.figures["rss_mb"] = ResidentMegabytes();

  // Building the menu again, with its pictures already on the device. A script can time the way to a fight and back.
  const auto start = SteadyClock::now();
  Scenes::Load(Scenes::activeName());
  Engine::Step(1.0 / 60);
  run.DrawFrame();
  run.figures["scene_switch_ms"] = MillisecondsSince(start);
}

void MeasureScript(Run& run, const std::filesystem::path& script) {
  Game game;
  // Until a script says "stopwatch", "elapsed" counts from here, after the game has started.
  auto stopwatch = SteadyClock::now();
  for (const ScriptLine& line : ReadScript(script)) {
    CommandLine words(line.text);
    if (words.Take("measure")) {
      run.MeasureScreen(words.TakeText());
    } else if (words.Take("stopwatch")) {
      // Drawing first keeps work left over from earlier commands out of the interval. "elapsed"
      // draws before it reads the clock for the opposite reason: the resulting picture is part of
      // what is timed.
      run.DrawFrame();
      stopwatch = SteadyClock::now();
    } else if (words.Take("elapsed")) {
      run.DrawFrame();
      run.figures[words.TakeText()] = MillisecondsSince(stopwatch);
    } else if (words.Take("memory")) {
      run.figures[words.TakeText()] = ResidentMegabytes();
    } else {
      // Anything else is a driver command and gets the whole line, not what is left of the words.
      game.Execute(line.text);
    }
  }
}

}  // namespace fk::bench
