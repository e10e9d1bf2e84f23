// The screens about monsters, for a player who owns them all.
#include "bench/bench.h"
#include "bench/game.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "fight/fight_types.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "screens/monster_widgets/monster_display.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"

namespace fk::bench {
namespace {

// Species that the player already owns are skipped, so that none is added twice, but each one is
// marked as discovered. The slot count is set last, because it is taken from the finished
// collection.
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
  // Taps its targets in order, with a wait after each so that the screen can settle, and then
  // measures what is showing. Nothing is reset between calls: each starts from the screen that the
  // one before left, so their order matters.
  const auto measure = [&](const char* screen, std::initializer_list<const char*> taps) {
    for (const char* target : taps) {
      game.Execute(fmt::format("tap {}", target));
      game.Execute("wait 1.5");
    }
    run.MeasureScreen(screen);
  };

  AllPersistentInfo& store = AllPersistentInfo::instance();
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;
  game.Execute("wait 1.5");
  // No taps, since the main screen was requested through the state message above and is already
  // showing.
  measure("main", {});
  measure("health popup", {"HealthButton"});
  game.Execute("tap 640 20");
  measure("monster", {"Manage"});
  measure("abilities", {"Ability1/AbilityTile"});
  measure("encyclopaedia", {"Encyclopaedia"});
  measure("party", {"Back", "Fight", "SwapMonster"});

  // A tired monster is offered the health drink before a quick fight.
  game.Execute("tap 640 20");
  // The list is indexed with a bounds check, so a current monster outside it throws.
  OwnedMonster& current = *store.userOwnedMonsters_list.at(store.currentUserMonster);
  // A tenth of full health: a maximum of 50 gives 5. The time is set with it, so that the low
  // value counts as the health of this moment.
  current.currentHealth = current.maxHealth() * 0.1;
  current.SetCurrentHealthSetTime(WallClock::UtcNow());
  // The action to run when the fight is allowed is empty, so this call can bring up the offer but
  // starts no fight through the callback.
  MonsterDisplay::NamePanel().CheckIfCanFightAndDoAction([] {}, FightType::RandomPlayer);
  measure("tiredness gate", {});
}

}  // namespace fk::bench
