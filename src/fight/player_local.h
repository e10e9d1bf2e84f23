#pragma once

#include "fight/player_general.h"

namespace fk {

class ActionBar;

// The player's fighter. It does what the action bar says, and waits for that as long as it takes.
class PlayerLocal : public PlayerGeneral {
 public:
  // Rounds the monster's health, binds the bar and shows it.
  PlayerLocal(std::shared_ptr<OwnedMonster> monster, ActionBar& actionBar, int turnId);

  // The store's own list. It is the action bar that takes an eaten cookie from it.
  Cookies& ownedItemCookies() override;

  Routine DecideWhatToDo(OnChoice chosenActionCallback, std::shared_ptr<const IPlayer> enemy) override;
  void StartTurn() override;
  void EndTurn() override;
  void FightEnd(bool win) override;

  void UpdateCooldownMarkersVisual();

  const Ref<ActionBar> userActionSelectActions;
  // For the turn dial, in seconds of game time.
  float oneTurnTime = 5;
  float turnStartTime = 0;
};

}  // namespace fk
