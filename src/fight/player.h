#pragma once

#include <array>
#include <limits>
#include <memory>
#include <string_view>
#include <vector>

#include "engine/delegate.h"
#include "engine/object.h"
#include "engine/routine.h"
#include "fight/fight_action.h"
#include "fight/presentation/fighter_visual.h"
#include "records/record_map.h"

namespace fk {

class Ability;
class ItemCookie;
class OwnedMonster;
template <class T>
class OwnedItem;

enum class TurnAction { None = 0, Ability = 1, Cookie = 2, Skip = 3 };

// What a fighter does with its half-turn.
struct TurnChoice {
  TurnAction actionType = TurnAction::None;
  int actionValue = -1;           // The catalogue id of the ability or the cookie.
  float powerValue = 0;           // -1 to 1.
  float criticalChanceValue = 0;  // A roll from 0 to 1; a low one makes an ability hit critically.
};

// A fighter, as the turn loop, the effects and the stage see it.
class IPlayer : public Object, public FighterVisual {
 public:
  using Cookies = RecordList<OwnedItem<ItemCookie>>;
  using Effects = std::vector<FightActionAndCastable>;
  using OnChoice = Delegate<void(const TurnChoice&)>;

  struct Slot {
    int& id;
    int& cooldown;
  };

  static constexpr int kEmptySlotCooldown = std::numeric_limits<int>::max();
  // Less health than this is death.
  static constexpr float kLeastHealth = 1e-10f;

  virtual const std::shared_ptr<OwnedMonster>& monster() const = 0;
  virtual Cookies& ownedItemCookies() = 0;

  // What this fighter has cast that acts at the start of its later half-turns. Targets are relative to this fighter.
  virtual Effects& delayedActions() = 0;
  // The changes of attack, defence and luck that lie on this fighter, oldest first.
  virtual Effects& activeBuffs() = 0;

  virtual float currentHealth() const = 0;
  virtual float maxHealth() const = 0;
  bool isDead() const { return currentHealth() < kLeastHealth; }

  // By code, "ATK", "DEF" or "LCK": the monster's own value, and the value with the buffs.
  virtual float BaseStat(std::string_view stat) const = 0;
  virtual float CurrentStat(std::string_view stat) const = 0;
  float currentAttack() const { return CurrentStat("ATK"); }
  float currentDefence() const { return CurrentStat("DEF"); }
  float currentLuck() const { return CurrentStat("LCK"); }

  // Both give the rounded amount, also when less health was left or missing.
  virtual float ReceiveDamage(float attackMagnitude, bool isPercentage, bool isFromCurrent,
                              float attackerCurrentAttack) = 0;
  virtual float ReceiveHealth(float healMagnitude, bool isPercentage, bool isFromCurrent) = 0;

  // Reports one choice, and ends. The routine keeps the enemy for as long as it waits.
  virtual Routine DecideWhatToDo(OnChoice chosenActionCallback, std::shared_ptr<const IPlayer> enemy) = 0;
  // Hooks that the turn loop does not call.
  virtual void StartTurn() = 0;
  virtual void EndTurn() = 0;
  virtual void FightEnd(bool win) = 0;

  // The slots. An id below 1 is an empty one. A cooldown counts the fighter's own half-turns; at 0 it can cast.
  std::array<Slot, 3> slots() {
    return {{{ability1_id, ability1_cd}, {ability2_id, ability2_cd}, {ability3_id, ability3_cd}}};
  }
  // Those without a cooldown, in the order of the slots.
  RecordList<Ability> ReadyAbilities();
  int ability1_id = -1;
  int ability2_id = -1;
  int ability3_id = -1;
  int ability1_cd = kEmptySlotCooldown;
  int ability2_cd = kEmptySlotCooldown;
  int ability3_cd = kEmptySlotCooldown;
};

}  // namespace fk
