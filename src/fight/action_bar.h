#pragma once

#include "engine/component.h"
#include "fight/player.h"

namespace fk {

// Where the local fighter's choices come from: the buttons of the fight scene, or a stand-in that plays by itself.
class ActionBar : public Component {
 public:
  // Once, when the fighter is made. The bar's object is activated afterwards.
  virtual void InitializeScreen(IPlayer& user) = 0;
  // Opens the choice, and clears the last one. The fighter then waits until `userActionType` is set.
  virtual void StartUserActionSelect() = 0;
  virtual void EndUserActionSelect() {}
  virtual void UpdateCooldownMarkers() {}

  // The ends of the fighter's turn hooks.
  void EndEnemyTurn() {}
  void StartUserTurn() {}
  void EndUserTurn() {}
  void StartEnemyTurn() {}
  void ShowFightEnd(bool /*win*/) {}

  TurnAction userActionType = TurnAction::None;
  int userAction = 0;   // The id of the ability or the cookie; -1 for a skip.
  float userPower = 0;  // -1 to 1.
};

}  // namespace fk
