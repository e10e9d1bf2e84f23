/*
 * Takes a launched player into the fight by writing the chosen opponent to the store and then
 * posting the state messages that lead to the fight screen. Both waits are bounded and throw when
 * they run out, so a test never goes on from a half-opened fight.
 */
#include "tests/support/fight_scene_test.h"

#include "core/global_game_state_manager.h"
#include "engine/scene.h"
#include "fight/presentation/countdown_controller.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"

namespace fk {

void FightSceneTest::EnterFight(int enemyId) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.chosenEnemyMonster = OwnedMonster::GetRandomStatsOwnedMonster(enemyId, 1, store.allMonsters.at(enemyId)->name);
  // Offsets the base luck of the monster: a base of 5 gets -5, a sum of 0.
  store.chosenEnemyMonster->luck = -store.allMonsters.at(enemyId)->baseLuck;
  for (const auto message : {TStateMessage::ShowFightTypeSelectScreen, TStateMessage::ShowFightScreen}) {
    // There is one message slot, so each message gets its frames before the next overwrites it.
    GlobalGameStateManager::instance().stateMessage = message;
    Step(3);
  }
  if (!StepUntil([] { return FindComponent<CountdownController>(); }, 10)) throw std::runtime_error("no countdown");
}

void FightSceneTest::StartFight(int enemyId) {
  EnterFight(enemyId);
  StepUntilChoice();
}

void FightSceneTest::StepUntilChoice() {
  if (!StepUntil([] { return bar().skipTurnButton->isShown(); }, 30)) throw std::runtime_error("no choice opened");
  Step();
}

}  // namespace fk
