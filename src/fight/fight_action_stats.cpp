// What one application of an action does to the fighters' numbers.

#include <algorithm>
#include <cmath>

#include "challenges/challenge_fight_info.h"
#include "fight/fight_action.h"
#include "fight/player.h"

namespace fk {
namespace {

// One side of an application, with the places where its outcome is written down.
struct Side {
  TPlayer role;
  IPlayer& fighter;
  IPlayer& other;
  // These references lead into the action's playback fields and the caster's statistics, so the
  // helpers can write through a const Side.
  std::string& stat;
  float& from;
  float& to;
  float& damageDone;
  float& healAmount;
  int& criticalHitCount;
};

void ChangeHealth(const FightAction& action, const Side& side, const IPlayer& caster, float critRate, float power) {
  const float size = std::abs(action.magnitude);
  // Percentages ignore both spread and critical rate. A flat 14 with a range of 5, full power 1
  // and a rate of 1.5 gives (14 + 5) * 1.5 = 28.5.
  const float amount = action.isPercent ? size : (size + action.magnitudeRange * power) * critRate;
  side.from = side.fighter.currentHealth();
  if (action.magnitude < 0) {
    if (!action.isPercent && critRate > 1) ++side.criticalHitCount;
    // The statistics add what the fighter reports back, not the amount asked for. The attack value
    // is the caster's even when the caster hits itself.
    side.damageDone +=
        side.fighter.ReceiveDamage(amount, action.isPercent, action.isFromCurrent, caster.currentAttack());
  } else {
    side.healAmount += side.fighter.ReceiveHealth(amount, action.isPercent, action.isFromCurrent);
  }
  side.to = side.fighter.currentHealth();
}

void AddBuff(const FightAction& action, const Side& side, std::shared_ptr<const ICastableInFight> castable,
             float power) {
  // Each side gets its own clone, so the turns of a buff on both fighters run down separately.
  auto buff = std::make_shared<FightAction>(action.Clone());
  // Becoming a buff does not use up one of its turns.
  ++buff->duration;
  // Read before the buff is added and again afterwards, so the playback shows the change it makes.
  side.from = side.fighter.CurrentStat(action.stat());
  side.fighter.activeBuffs().push_back({std::move(buff), std::move(castable), power, side.role});
  side.to = side.fighter.CurrentStat(action.stat());
}

void ChangeCooldowns(const FightAction& action, const Side& side, float power) {
  side.from = 0;
  // For cooldowns the playback holds the change itself, from 0. Truncation goes towards zero, so
  // -1.8 shortens by 1 turn.
  side.to = std::trunc(action.magnitude + action.magnitudeRange * power);
  // The sum is made in double, as adding to the largest integer would overflow an int. A cooldown
  // of 2 changed by -3 stops at 0.
  for (const IPlayer::Slot slot : side.fighter.slots()) {
    // An empty slot is at the largest integer already.
    slot.cooldown =
        static_cast<int>(std::clamp<double>(double{side.to} + slot.cooldown, 0, IPlayer::kEmptySlotCooldown));
  }
}

// Of an effect on both sides, the half that hits the other side stays.
void CancelEffectsOn(TPlayer target, IPlayer::Effects& effects) {
  std::erase_if(effects, [&](const FightActionAndCastable& effect) { return effect.action->target == target; });
  for (const FightActionAndCastable& effect : effects) {
    if (effect.action->target != TPlayer::Both) continue;
    effect.action->target = target == TPlayer::Attacker ? TPlayer::Defender : TPlayer::Attacker;
  }
}

void Dispel(const Side& side) {
  side.from = side.to = 0;
  side.fighter.activeBuffs().clear();
  // Targets are relative to whoever cast the delayed action. This fighter is the Attacker in its
  // own list and the Defender in the opponent's, so both lists are searched.
  CancelEffectsOn(TPlayer::Attacker, side.fighter.delayedActions());
  CancelEffectsOn(TPlayer::Defender, side.other.delayedActions());
}

}  // namespace

bool FightAction::ApplyStats(IPlayer& attacker, IPlayer& defender, float critRate, float userAchievedRange,
                             const std::shared_ptr<const ICastableInFight>& ability,
                             ChallengePlayerActionInfo& gatherAttackerData) {
  // Cleared before the duration check, so a spent action leaves no stale playback behind.
  attackerStat.clear();
  defenderStat.clear();
  if (duration < 1) return false;
  --duration;

  const bool isBuff = stat_ == "ATK" || stat_ == "DEF" || stat_ == "LCK";
  // These act a single time and report nothing more to apply, even with turns left. A buff lives
  // on as the clone in activeBuffs.
  const bool actsOnce = isBuff || stat_ == "CLD" || stat_ == "DSP";
  // A stat without effect still uses up its turns.
  if (!actsOnce && stat_ != "HP") return duration > 0;

  ChallengePlayerActionInfo& data = gatherAttackerData;
  const Side sides[] = {{TPlayer::Attacker, attacker, defender, attackerStat, attackerFrom, attackerTo,
                         data.damageDone_self, data.healAmount_self, data.criticalHitCount_self},
                        {TPlayer::Defender, defender, attacker, defenderStat, defenderFrom, defenderTo,
                         data.damageDone_enemy, data.healAmount_enemy, data.criticalHitCount_enemy}};
  for (const Side& side : sides) {
    if (!Hits(side.role)) continue;
    side.stat = stat_;
    if (isBuff) {
      AddBuff(*this, side, ability, userAchievedRange);
    } else if (stat_ == "HP") {
      ChangeHealth(*this, side, attacker, critRate, userAchievedRange);
    } else if (stat_ == "CLD") {
      ChangeCooldowns(*this, side, userAchievedRange);
    } else {
      Dispel(side);
    }
  }
  // Health with a duration of 3 returns true, true and then false on its third application.
  return !actsOnce && duration > 0;
}

}  // namespace fk
