/*
 * Normalises, checks, copies and maps the definition of a single effect. Its application to the
 * fighters is a separate matter.
 */
#include "fight/fight_action.h"

#include "engine/json.h"
#include "protocol/hash_text.h"

namespace fk {

void FightAction::SetStat(std::string stat) {
  const bool padded = stat == "HP " || stat == "-  " || stat == "   ";
  // Cuts from the first space on: "HP " becomes "HP", and three spaces become an empty stat.
  if (padded) stat.erase(stat.find(' '));
  stat_ = std::move(stat);
}

bool FightAction::hasAction() const {
  return !stat_.empty() && stat_ != "-" && target >= TPlayer::Attacker && target <= TPlayer::Both && duration > 0;
}

// The remaining duration is copied too, so a clone of a half-used action continues from there.
FightAction FightAction::Clone() const {
  FightAction copy = *this;
  copy.attackerStat = copy.defenderStat = "";
  copy.attackerFrom = copy.attackerTo = copy.defenderFrom = copy.defenderTo = 0;
  return copy;
}

std::string FightAction::ToString() const { return protocol::HashText(stat_, magnitude); }

void FightAction::MapJson(JsonMapper& json) {
  json.Property("stat", *this, &FightAction::stat, &FightAction::SetStat);
  JSON_MEMBERS(json, target, magnitude, magnitudeRange, duration, isPercent, isFromCurrent);
}

}  // namespace fk
