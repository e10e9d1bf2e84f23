/*
 * Keeps a fighter's health, stats and ability slots on top of its OwnedMonster. Damage and healing
 * are worked out as rounded amounts and go through SetCurrentHealth, which limits the result and
 * writes it to the monster's record. Stats are computed afresh from the base value and the active
 * buffs at each request, so a change in the list of buffs counts from the next call, also for the
 * defence used in ReceiveDamage.
 */
#include "fight/player_general.h"

#include <algorithm>
#include <cmath>

#include "engine/clock.h"
#include "engine/log.h"
#include "records/ability.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk {

PlayerGeneral::PlayerGeneral(std::shared_ptr<OwnedMonster> monster, int turnId)
    : turnId_(turnId), monster_(std::move(monster)) {
  ability1_id = monster_->ability1FinalId();
  ability2_id = monster_->ability2FinalId();
  ability3_id = monster_->ability3FinalId();
  // A Slot holds references, so writing through this const copy changes the ability members
  // themselves. Empty slots and unknown abilities keep kEmptySlotCooldown.
  for (const Slot slot : slots()) {
    if (slot.id < 1) continue;
    if (const auto ability = AllPersistentInfo::instance().allAbilities.Find(slot.id)) {
      slot.cooldown = ability->initCD;
    } else {
      LogWarning("Monster {} has the unknown ability {}; its slot stays empty", monster_->monsterId(), slot.id);
      slot.id = -1;
    }
  }
}

PlayerGeneral::PlayerGeneral(const PlayerGeneral& currentPlayer)
    : IPlayer(currentPlayer),
      turnId_(currentPlayer.turnId_),
      monster_(currentPlayer.monster_),
      delayedActions_(currentPlayer.delayedActions_),
      activeBuffs_(currentPlayer.activeBuffs_) {
  // The slots come with the base; the stage gives the copy a model of its own.
  static_cast<FighterVisual&>(*this) = FighterVisual{};
}

float PlayerGeneral::currentHealth() const { return static_cast<float>(monster_->currentHealth); }

void PlayerGeneral::SetCurrentHealth(float health) {
  monster_->SetCurrentHealthSetTime(WallClock::UtcNow());
  monster_->currentHealth = std::max(0.0f, std::min(health, maxHealth()));
}

float PlayerGeneral::maxHealth() const { return static_cast<float>(monster_->maxHealth()); }

float PlayerGeneral::BaseStat(std::string_view stat) const {
  const Monster& base = *monster_->baseMonster();
  if (stat == "ATK") return static_cast<float>(base.baseAttack + monster_->attack);
  if (stat == "DEF") return static_cast<float>(base.baseDefence + monster_->defence);
  // Every code other than ATK and DEF is read as luck.
  return static_cast<float>(base.baseLuck + monster_->luck);
}

float PlayerGeneral::CurrentStat(std::string_view stat) const {
  float value = BaseStat(stat);
  for (const FightActionAndCastable& buff : *activeBuffs_) {
    const FightAction& action = *buff.action;
    if (action.stat() != stat) continue;
    // Buffs build on each other in list order, with a floor of 0 after each one. From 10, +50
    // percent and then +2 gives 17; the other way round gives 18.
    value = std::max(0.0f, value + (action.isPercent ? value * action.magnitude / 100 : action.magnitude));
  }
  return value;
}

// Single precision, this order of operations, and halves to the even neighbour: all three decide roundings.
float PlayerGeneral::ReceiveDamage(float attackMagnitude, bool isPercentage, bool isFromCurrent,
                                   float attackerCurrentAttack) {
  float damage = 0;
  if (isPercentage) {
    damage = (isFromCurrent ? currentHealth() : maxHealth()) * attackMagnitude / 100;
  } else {
    const AllPersistentInfo& store = AllPersistentInfo::instance();
    // With both impacts at 1, attack 10 and defence 7, the edge is 3.5, and a magnitude of 2 deals
    // 8. Against defence 20 the edge is cut to 0, and the 0.5 added afterwards still deals 1.
    const float edge =
        store.attackPointImpact * attackerCurrentAttack + 0.5f - currentDefence() * store.defencePointImpact;
    damage = (std::max(edge, 0.0f) + 0.5f) * attackMagnitude;
  }
  damage = std::nearbyint(damage);
  SetCurrentHealth(currentHealth() - damage);
  return damage;
}

float PlayerGeneral::ReceiveHealth(float healMagnitude, bool isPercentage, bool isFromCurrent) {
  // For healing, isFromCurrent means a share of the missing health: at 40 of 100, 50 percent heals
  // 30 with it and 50 without. A flat heal ignores this value.
  const float whole = isFromCurrent ? maxHealth() - currentHealth() : maxHealth();
  const float heal = std::nearbyint(isPercentage ? whole * healMagnitude / 100 : healMagnitude);
  SetCurrentHealth(currentHealth() + heal);
  return heal;
}

}  // namespace fk
