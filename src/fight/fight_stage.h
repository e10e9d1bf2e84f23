#pragma once

#include <memory>
#include <optional>

#include "engine/component.h"
#include "fight/fight_action.h"

namespace fk {

class PlayerGeneral;

// The player is on the left, the opponent on the right. The numbers are those of `whichPlayerNow` and `whoStarts`.
enum class FightSide { Player1 = 1, Player2 = 2 };

// All that a fight shows. The rules reach the scene only through this, and wait for nothing else. It stands on the
// fight manager's object. This base shows nothing and takes no time, which is how whole fights run without a scene.
class FightStage : public Component {
 public:
  struct Countdown {
    int player1Luck = 0;
    int player2Luck = 0;
    int whoStarts = 1;
    float probabilityToStart = 0;  // The player's share of the luck wheel.
    float luckRollStopValue = 0;
  };

  // An action that has been applied to the numbers, and is now to be shown.
  struct Playback {
    std::shared_ptr<FightAction> action;
    std::shared_ptr<IPlayer> attacker;
    std::shared_ptr<IPlayer> defender;
    std::shared_ptr<const ICastableInFight> castable;
    float critRate = 1;
    bool isInstant = false;
  };

  // What is absent stays as it is shown.
  struct EffectRow {
    std::optional<float> attackDelta{};
    std::optional<float> defenceDelta{};
    std::optional<float> luckDelta{};  // In percentage points of the critical chance.
    std::optional<int> dotCount{};
    std::optional<int> hotCount{};
  };

  struct Drops {
    int coinsGenerated = 0;
    int coinsCollected = 0;
    int bombsGenerated = 0;
    int bombsCollected = 0;
  };

  // Set-up, in this order. Prepare warms the caches and the coins; PlaceFighters loads the visuals, places them and
  // their companions, and fills the HUD; Enter shows the stage.
  virtual void Prepare() {}
  virtual void PlaceFighters(PlayerGeneral& /*player1*/, PlayerGeneral& /*player2*/) {}
  virtual void Enter() {}
  // When the fight is unloaded, after the fighters' visuals.
  virtual void Clear() {}

  // The fight waits for these. An action's playback reports each change to FightManager::StatChanged as it shows it.
  virtual Routine PlayCountdown(Countdown /*countdown*/) { return {}; }
  virtual Routine PlayAction(Playback /*playback*/) { return {}; }
  virtual Routine PlayCastWithNoEffect(Playback /*playback*/) { return {}; }

  // The HUD.
  virtual void SetHealth(FightSide /*side*/, float /*current*/, float /*max*/) {}
  virtual void UpdateEffects(FightSide /*side*/, const EffectRow& /*row*/) {}

  // The coins that a hit shakes loose.
  virtual void DropCoins(int /*count*/) {}
  virtual void DestroyCoins() {}
  virtual Drops drops() const { return {}; }
};

}  // namespace fk
