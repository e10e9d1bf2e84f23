#pragma once

#include <memory>
#include <string>

#include "engine/json_fwd.h"
#include "fight/fight_types.h"

namespace fk {

class ICastableInFight;
class IPlayer;
struct ChallengePlayerActionInfo;

// One effect of an ability or a cookie. The catalogue's actions never change: a fight applies clones.
class FightAction {
 public:
  // "HP", "ATK", "DEF", "LCK", "CLD" (cooldowns) or "DSP" (dispel); "-" and "" do nothing.
  const std::string& stat() const { return stat_; }
  // Also accepts the catalogue's padded codes "HP ", "-  " and "   ".
  void SetStat(std::string stat);

  bool hasAction() const;
  // The same definition, with fresh working values.
  FightAction Clone() const;

  // Applies one turn of the effect, the caster's side first, and counts it in the caster's statistics. `critRate`
  // multiplies flat damage and heals; `userAchievedRange` is the caster's power. True when there is more to apply.
  bool ApplyStats(IPlayer& attacker, IPlayer& defender, float critRate, float userAchievedRange,
                  const std::shared_ptr<const ICastableInFight>& ability,
                  ChallengePlayerActionInfo& gatherAttackerData);

  // Whether it acts on that side, Attacker or Defender.
  bool Hits(TPlayer side) const { return target == side || target == TPlayer::Both; }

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

// A running effect on a fighter. Copies share the action, which is never the catalogue's own.
struct FightActionAndCastable {
  std::shared_ptr<FightAction> action;
  std::shared_ptr<const ICastableInFight> castable;
  float userAchievedRange = 0;  // The power of the cast, used again at every application.
  // Of a buff: Attacker when its bearer cast it, Defender when the opponent did. Always Attacker in a delayed action.
  TPlayer castedWhenPlayerWas = TPlayer::Attacker;
};

}  // namespace fk
