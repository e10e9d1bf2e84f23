#pragma once

#include <optional>

#include "fight/player_general.h"

namespace fk {

// The computer opponent. It starts at full health, sometimes opens with a buff, heals when it is badly hurt and the
// player is not, and otherwise hits.
class PlayerAI_Stupid : public PlayerGeneral {
 public:
  PlayerAI_Stupid(std::shared_ptr<OwnedMonster> monster, Cookies userOwnedItemCookies, int turnId);
  // Also shares the cookies.
  PlayerAI_Stupid(const PlayerAI_Stupid& currentPlayer) = default;

  Cookies& ownedItemCookies() override { return *ownedItemCookies_; }

  // Takes one frame.
  Routine DecideWhatToDo(OnChoice chosenActionCallback, std::shared_ptr<const IPlayer> enemy) override;
  void StartTurn() override {}
  void EndTurn() override {}
  void FightEnd(bool /*win*/) override {}

 private:
  TurnChoice Decide(const IPlayer& enemy);
  // Uses up the last cookie of the list that passes the test.
  std::optional<TurnChoice> EatCookie(bool (*test)(const ICastableInFight&));

  std::shared_ptr<Cookies> ownedItemCookies_;
};

}  // namespace fk
