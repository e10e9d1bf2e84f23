// Crafting, the inventory, the challenges and the store of a player who knows every recipe and has full boxes.
#include "bench/bench.h"
#include "bench/game.h"
#include "challenges/challenges_manager.h"
#include "core/global_game_state_manager.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk::bench {

// The player exists only in the store, which is enough to look around.
void MeasureItemScreens(Run& run) {
  constexpr std::int64_t kAllChapters = 63;
  constexpr int kLevel = 25;

  Game game;
  game.AcceptTerms();
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.userInfo->tutorialProgress = kAllChapters;
  store.userInfo->maxMonsterLevel = kLevel;
  store.userInfo->cookieSlots = AllPersistentInfo::maxCookieSlotsCount;
  store.userOwnedMonsters_list = {OwnedMonster::GetRandomStatsOwnedMonster(1, kLevel, "Trunkle")};
  store.userOwnedMonsters.Add(1, store.userOwnedMonsters_list[0]);
  for (const auto& cookie : store.allItemCookies_list) {
    cookie->AddToOwnedCount(AllPersistentInfo::maxCookieDrinkSlotsCapacity);
  }
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowMainScreen;

  for (const char* command : {"wait 1", "tap Inventory", "wait 1"}) game.Execute(command);
  run.MeasureScreen("inventory");
  for (const char* command : {"tap Crafting", "wait 1"}) game.Execute(command);
  run.MeasureScreen("crafting");

  ChallengesManager::instance().ReconstructActive("[12,66,68,31,2,1]", "[{},{},{},{},{},{}]");
  for (const char* command : {"tap Challenges", "wait 1"}) game.Execute(command);
  run.MeasureScreen("challenges");
  for (const char* command : {"tap Store", "wait 1"}) game.Execute(command);
  run.MeasureScreen("store");
}

}  // namespace fk::bench
