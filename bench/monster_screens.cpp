// The screens about monsters, for a player who owns them all.
#include "bench/bench.h"
#include "bench/game.h"
#include "dialogs/dialogs_manager.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"

namespace fk::bench {
namespace {

void OwnEveryMonster() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  for (const auto& [id, species] : store.allMonsters) {
    store.userDiscoveredMonsters.Add(id, std::make_shared<DiscoveredMonster>(id));
    if (store.userOwnedMonsters.contains(id)) continue;
    AddRecord(store.userOwnedMonsters_list, store.userOwnedMonsters,
              OwnedMonster::GetRandomStatsOwnedMonster(id, 1, species->name));
  }
  store.userInfo->SetMonsterSlots(static_cast<int>(store.userOwnedMonsters.size()));
}

}  // namespace

void MeasureMonsterScreens(Run& run) {
  Game game;
  game.MakeUpPlayer(1);
  OwnEveryMonster();
  // A new player is asked to accept the terms.
  DialogsManager::instance().HideAllDialogs();
  const auto measure = [&](const char* screen, std::initializer_list<const char*> taps) {
    for (const char* target : taps) {
      game.Execute(fmt::format("tap {}", target));
      game.Execute("wait 1.5");
    }
    run.MeasureScreen(screen);
  };

  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  game.Execute("wait 1.5");
  measure("main", {});
  measure("monster", {"Manage"});
  measure("abilities", {"Ability1/AbilityTile"});
  measure("encyclopaedia", {"Encyclopaedia"});
  measure("party", {"Back", "Fight", "SwapMonster"});
}

}  // namespace fk::bench
