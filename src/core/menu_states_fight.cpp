// The way into the fight scene and out of it.
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/menu_states.h"
#include "core/scene_names.h"
#include "engine/random.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/fight_manager.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "platform/analytics.h"
#include "protocol/hash_text.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// Ids 1 to 32 must all be present in allMonsters, since any of them may be drawn.
constexpr int kLastFallbackEnemyId = 32;

bool IsFighting() { return GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().fight); }

Ref<FightManager> TheFightManager() { return FightScreenToSceneObjectLinker::instance()->object().Get<FightManager>(); }

// The opponent gets the level of the player's current monster: a level 7 monster meets a level 7
// one. The player must therefore own a monster by now.
void ChooseFallbackEnemy(AllPersistentInfo& store) {
  const int id = Random::Inclusive(1, kLastFallbackEnemyId);
  const int level = store.userOwnedMonsters_list.at(store.currentUserMonster)->level();
  store.chosenEnemyMonster =
      OwnedMonster::GetRandomStatsOwnedMonster(id, level, "Mighty " + store.allMonsters.at(id)->name);
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = -1;
  store.fightType = FightType::RandomPlayer;
}

}  // namespace

// Both parameters are held by value, because the routine runs on after StartFight has returned and
// its local load is gone.
Routine MenuStates::WaitUntilAsyncOperationIsDone(SceneLoad asyncOp, Action doAfter) {
  co_await asyncOp;
  co_await NextFrame();
  doAfter();
}

// Only UpToDate data will do here, whereas the title screen lets the player on with any status but
// NotAvailable.
void MenuStates::FightOnEnter(GlobalGameStateManager&) {
  if (AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate) return StartFight();
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING_DATA_FROM_SERVER"),
                                                     {this, &MenuStates::StartFight});
}

// This and the set-up run after a wait, during which the load sequence may have sent the player back to the title.
void MenuStates::StartFight() {
  if (!IsFighting()) return;
  SceneLoad load;
  // With the fight scene already active, load stays empty and no overlay is shown, but the set-up
  // still goes through the routine.
  if (Scenes::activeName() != kFightScene) {
    const bool meetsPlayer = AllPersistentInfo::instance().fightType == FightType::RandomPlayer;
    LoadingScreenManager::instance().ShowLoadingScreen(Translate(meetsPlayer ? "LOADING_OPPONENT" : "LOADING"));
    load = Scenes::LoadAsync(kFightScene);
  }
  ManagerComponent::instance().StartRoutine(WaitUntilAsyncOperationIsDone(load, {this, &MenuStates::SetUpFight}));
}

void MenuStates::SetUpFight() {
  if (!IsFighting()) return;
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Comes before the report below, because the fallback also changes fightType.
  if (!store.chosenEnemyMonster) ChooseFallbackEnemy(store);
  Analytics::SetCustomDimension1(protocol::FightTypeText(static_cast<int>(store.fightType)));
  TheFightManager()->InitializeFight();
}

void MenuStates::FightOnExit(GlobalGameStateManager&) {
  Analytics::SetCustomDimension1("");
  // The menu scene is still the active one if the fight is left before its own scene has come up,
  // and then the steps below do not apply.
  if (Scenes::activeName() == kMenuScene) return;
  // These two calls work on the fight scene's objects, so they run before the menu scene is loaded
  // in its place.
  FightScreenToSceneObjectLinker::instance()->fight3D->Get<Fight3DActions>()->Fight3DOnExit();
  TheFightManager()->UnloadFight();
  Scenes::Load(kMenuScene);
}

}  // namespace fk
