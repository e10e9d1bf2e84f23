/*
 * Lets the action bar decide for the player's fighter. The constructor rounds the health before it
 * hands the fighter to the bar. DecideWhatToDo opens the selection, waits until the bar holds an
 * action, passes that on and closes the selection, while the turn hooks switch the bar between the
 * user's and the enemy's turn.
 */
#include "fight/player_local.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "fight/action_bar.h"
#include "state/all_persistent_info.h"

namespace fk {

PlayerLocal::PlayerLocal(std::shared_ptr<OwnedMonster> monster, ActionBar& actionBar, int turnId)
    : PlayerGeneral(std::move(monster), turnId), userActionSelectActions(actionBar) {
  SetCurrentHealth(std::nearbyint(currentHealth()));
  actionBar.InitializeScreen(*this);
  actionBar.object().SetActive(true);
}

IPlayer::Cookies& PlayerLocal::ownedItemCookies() { return AllPersistentInfo::instance().userOwnedItemCookies_list; }

Routine PlayerLocal::DecideWhatToDo(OnChoice chosenActionCallback, std::shared_ptr<const IPlayer> /*enemy*/) {
  // A copy in the routine's own frame, which the waiting condition can refer to for as long as it
  // is polled.
  const Ref<ActionBar> bar = userActionSelectActions;
  bar->StartUserActionSelect();
  turnStartTime = Time::game();
  co_await Until([&] { return bar->userActionType != TurnAction::None; });
  // The bar's values are read before the selection is closed. The critical roll is drawn here and
  // does not come from the bar.
  chosenActionCallback({bar->userActionType, bar->userAction, bar->userPower, Random::Range(0, 1)});
  ++turnId_;
  bar->EndUserActionSelect();
}

void PlayerLocal::StartTurn() {
  userActionSelectActions->EndEnemyTurn();
  userActionSelectActions->StartUserTurn();
}

void PlayerLocal::EndTurn() {
  userActionSelectActions->EndUserTurn();
  userActionSelectActions->StartEnemyTurn();
}

void PlayerLocal::FightEnd(bool win) { userActionSelectActions->ShowFightEnd(win); }

void PlayerLocal::UpdateCooldownMarkersVisual() { userActionSelectActions->UpdateCooldownMarkers(); }

}  // namespace fk
