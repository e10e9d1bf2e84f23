#pragma once

#include "fight/fight_stage.h"

namespace fk {

class FightManager;

// Shows a fight in the fight scene: passes what the rules ask on to the stage, the playback, the HUD and the coins.
class SceneFightStage : public FightStage {
 public:
  void Prepare() override;
  void PlaceFighters(PlayerGeneral& player1, PlayerGeneral& player2) override;
  void Enter() override;
  void Clear() override;

  Routine PlayCountdown(Countdown countdown) override;
  Routine PlayAction(Playback playback) override;
  Routine PlayCastWithNoEffect(Playback playback) override;

  void SetHealth(FightSide side, float current, float max) override;
  void UpdateEffects(FightSide side, const EffectRow& row) override;

  void DropCoins(int count) override;
  void DestroyCoins() override;
  Drops drops() const override;

 private:
  FightManager& manager() const;
};

}  // namespace fk
