#pragma once

#include <array>

#include "fight/fight_action.h"

namespace fk {

// What a fight sees of an ability or a cookie: two effects that act at the cast, and two that start acting at the
// caster's next half-turn. An action that the catalogue leaves out is one without effect.
class ICastableInFight {
 public:
  virtual ~ICastableInFight() = default;

  // The instant ones first.
  std::array<const FightAction*, 4> actions() const {
    return {&action1_instant, &action2_instant, &action1_delayed, &action2_delayed};
  }

  TAbilityType type{};
  FightAction action1_instant;
  FightAction action1_delayed;
  FightAction action2_instant;
  FightAction action2_delayed;
  bool isRanged = false;

 protected:
  void MapCastableJson(JsonMapper& json);
};

namespace ICastableInFightHelpers {

bool HasBufDebuf(const ICastableInFight& castable);
bool HasHeal(const ICastableInFight& castable);
bool HasDamage(const ICastableInFight& castable);
bool HasSelfCooldownReduction(const ICastableInFight& castable);

}  // namespace ICastableInFightHelpers
}  // namespace fk
