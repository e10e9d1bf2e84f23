/*
 * Gives tests of the monster screens a launched player, with shortcuts to the store, the screens
 * and the state machine. Changes to the account go through Advance, which steps frames while the
 * plan is carried out, whereas SetHealthShare writes to the store directly.
 */
#pragma once

#include "app/driver/account_plan.h"
#include "core/global_game_state_manager.h"
#include "engine/clock.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {

// A player on the main screen, who owns Trunkle.
class MonsterScreensTest : public GameTest {
 protected:
  static constexpr int kTrunkle = 1, kBo = 13, kSlender = 14;

  MonsterScreensTest() { LaunchAsPlayer(); }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  template <class T>
  static T& The() {
    // Inactive objects count too, so a screen can be examined while it is hidden.
    return *Ref(FindComponent<T>(Inactive::Include));
  }
  static bool IsOn(const ScreenState& state) {
    return GlobalGameStateManager::instance().stateMachine.IsCurrentState(state);
  }
  // The current monster is a position in the list, not a monster id.
  static int CurrentMonsterId() { return store().userOwnedMonsters_list.at(store().currentUserMonster)->monsterId(); }

  void Advance(const AccountPlan& plan) {
    AdvanceAccount(plan, [this] { Step(); });
    StepSeconds(1);
  }
  static void SetHealthShare(int monsterId, double share) {
    OwnedMonster& monster = *store().userOwnedMonsters.at(monsterId);
    // A share of 0.5 with a maximum of 80 gives 40.
    monster.currentHealth = monster.maxHealth() * share;
    monster.SetCurrentHealthSetTime(WallClock::UtcNow());
  }
};

}  // namespace fk
