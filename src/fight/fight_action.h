#pragma once

#include <string>

#include "engine/json_fwd.h"
#include "fight/fight_types.h"

namespace fk {

// One effect of an ability or a cookie. The catalogue's actions never change: a fight applies clones.
// TODO: applying an action to the fighters, and its playback.
class FightAction {
 public:
  // "HP", "ATK", "DEF", "LCK", "CLD" (cooldowns) or "DSP" (dispel); "-" and "" do nothing.
  const std::string& stat() const { return stat_; }
  // Also accepts the catalogue's padded codes "HP ", "-  " and "   ".
  void SetStat(std::string stat);

  bool hasAction() const;
  // The same definition, with fresh working values.
  FightAction Clone() const;

  bool operator==(const FightAction&) const = default;
  std::string ToString() const;
  void MapJson(JsonMapper& json);

  // The definition.
  TPlayer target{};
  float magnitude = 0;         // For "HP", negative is damage.
  float magnitudeRange = 0;    // Added in proportion to the caster's power, -1 to 1.
  int duration = 0;            // Applications left.
  bool isPercent = false;      // The magnitude is a percentage.
  bool isFromCurrent = false;  // Of current health (damage) or missing health (heal), not of the maximum.

  // What the last application changed on each side, for the playback. The stat is empty when nothing.
  std::string attackerStat;
  float attackerFrom = 0;
  float attackerTo = 0;
  std::string defenderStat;
  float defenderFrom = 0;
  float defenderTo = 0;

 private:
  std::string stat_;
};

}  // namespace fk
