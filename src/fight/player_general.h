#pragma once

#include "fight/player.h"

namespace fk {

// What all fighters share: an owned monster, whose record takes every change of health, with its stats and slots.
class PlayerGeneral : public IPlayer {
 public:
  const std::shared_ptr<OwnedMonster>& monster() const override { return monster_; }
  Effects& delayedActions() override { return *delayedActions_; }
  Effects& activeBuffs() override { return *activeBuffs_; }

  float currentHealth() const override;
  float maxHealth() const override;
  // Keeps it between 0 and the maximum, and stamps the monster's record with the time.
  void SetCurrentHealth(float health);

  float BaseStat(std::string_view stat) const override;
  float CurrentStat(std::string_view stat) const override;

  float ReceiveDamage(float attackMagnitude, bool isPercentage, bool isFromCurrent,
                      float attackerCurrentAttack) override;
  float ReceiveHealth(float healMagnitude, bool isPercentage, bool isFromCurrent) override;

 protected:
  // A slot whose ability the catalogue lacks counts as empty.
  PlayerGeneral(std::shared_ptr<OwnedMonster> monster, int turnId);
  // A copy shares the monster and both lists of effects, but not the visual.
  PlayerGeneral(const PlayerGeneral& currentPlayer);

  // The number of the fighter's next decision.
  int turnId_;

 private:
  std::shared_ptr<OwnedMonster> monster_;
  std::shared_ptr<Effects> delayedActions_ = std::make_shared<Effects>();
  std::shared_ptr<Effects> activeBuffs_ = std::make_shared<Effects>();
};

}  // namespace fk
