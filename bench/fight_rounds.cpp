// The way from the choice of fights into a fight and back, over and over: how long each way takes, and whether the
// memory stays level.
#include <fmt/format.h>

#include "bench/bench.h"
#include "bench/game.h"
#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/engine.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk::bench {
namespace {

constexpr int kFights = 200;
constexpr int kPlayerMonster = 41;
constexpr int kEnemyMonster = 42;
// The memory is read after these fights.
constexpr int kMemoryMarks[] = {1, 10, 50, 100, 150, 200};
// Drawn in each fight, so that its countdown and first effects have been made.
constexpr int kFightFrames = 10;
// A way that takes longer than this has hung.
constexpr int kMostFrames = 600;

// Steps the game without drawing, like the driver, until the screen is there; then draws its first picture.
double MillisecondsTo(Run& run, TStateMessage message, const std::function<bool()>& isThere) {
  const auto start = SteadyClock::now();
  GlobalGameStateManager::instance().stateMessage = message;
  for (int frame = 0; !isThere(); ++frame) {
    if (frame == kMostFrames)
      throw std::runtime_error(fmt::format("the screen of message {} never came", int(message)));
    Engine::Step(1.0 / 60);
  }
  run.DrawFrame();
  return MillisecondsSince(start);
}

bool IsInFight() {
  const auto registry = FightScreenToSceneObjectLinker::instance();
  return registry && registry->fight3D && registry->fight3D->activeInHierarchy();
}

bool IsAtFightChoice() {
  const auto registry = MenuScreenToSceneObjectLinker::instance();
  return registry && registry->screenFightTypeSelect && registry->screenFightTypeSelect->activeInHierarchy();
}

}  // namespace

void MeasureFightRounds(Run& run) {
  Game game;
  game.MakeUpPlayer(kPlayerMonster);
  game.EnterFromFightChoice(TStateMessage::ShowFightTypeSelectScreen);
  run.DrawFrame();

  std::vector<double> there, back;
  for (int fight = 1; fight <= kFights; ++fight) {
    AllPersistentInfo::instance().chosenEnemyMonster =
        OwnedMonster::GetRandomStatsOwnedMonster(kEnemyMonster, 1, "Nocturnus");
    there.push_back(MillisecondsTo(run, TStateMessage::ShowFightScreen, IsInFight));
    for (int frame = 0; frame < kFightFrames; ++frame) {
      Engine::Step(1.0 / 30);
      run.DrawFrame();
    }
    back.push_back(MillisecondsTo(run, TStateMessage::ShowFightTypeSelectScreen, IsAtFightChoice));
    if (std::ranges::find(kMemoryMarks, fight) != std::end(kMemoryMarks)) {
      run.figures[fmt::format("rss_after_{}_fights_mb", fight)] = ResidentMegabytes();
    }
  }
  // The first of each way also builds what later ones find ready.
  run.figures["menu_to_fight_ms"] = Percentile(there, 0.5);
  run.figures["menu_to_fight_first_ms"] = there.front();
  run.figures["menu_to_fight_p99_ms"] = Percentile(there, 0.99);
  run.figures["fight_to_menu_ms"] = Percentile(back, 0.5);
  run.figures["fight_to_menu_first_ms"] = back.front();
  run.figures["fight_to_menu_p99_ms"] = Percentile(back, 0.99);
}

}  // namespace fk::bench
