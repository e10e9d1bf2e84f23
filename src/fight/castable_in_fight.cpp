/*
 * Maps the castable part of an ability or cookie to and from JSON, and answers yes-or-no questions
 * about its effects. The questions run one test over all four actions, instant and delayed alike,
 * and look at the definition only, not at the duration.
 */
#include "fight/castable_in_fight.h"

#include <algorithm>

#include "engine/json.h"

namespace fk {
namespace {

// An action left out of the JSON stays blank, and a blank one is left out again.
void MapAction(JsonMapper& json, std::string_view name, FightAction& action) {
  // Reading sets the action to blank when the property is absent, so values from an earlier read
  // do not survive.
  json.Property(
      name, [&] { return action == FightAction() ? std::nullopt : std::optional(action); },
      [&](const std::optional<FightAction>& read) { action = read.value_or(FightAction()); });
}

// The test is a plain function pointer, so the lambdas passed in cannot capture anything.
bool AnyAction(const ICastableInFight& castable, bool (*test)(const FightAction&)) {
  return std::ranges::any_of(castable.actions(), [&](const FightAction* action) { return test(*action); });
}

}  // namespace

void ICastableInFight::MapCastableJson(JsonMapper& json) {
  JSON_MEMBERS(json, type, isRanged);
  MapAction(json, "action1_instant", action1_instant);
  MapAction(json, "action1_delayed", action1_delayed);
  MapAction(json, "action2_instant", action2_instant);
  MapAction(json, "action2_delayed", action2_delayed);
}

namespace ICastableInFightHelpers {

// Cooldown changes count as well, and neither the sign nor the target matters.
bool HasBufDebuf(const ICastableInFight& castable) {
  return AnyAction(castable, [](const FightAction& action) {
    const std::string& stat = action.stat();
    return stat == "DEF" || stat == "ATK" || stat == "LCK" || stat == "CLD";
  });
}

bool HasHeal(const ICastableInFight& castable) {
  return AnyAction(castable, [](const FightAction& action) { return action.stat() == "HP" && action.magnitude > 0; });
}

bool HasDamage(const ICastableInFight& castable) {
  return AnyAction(castable, [](const FightAction& action) { return action.stat() == "HP" && action.magnitude < 0; });
}

bool HasSelfCooldownReduction(const ICastableInFight& castable) {
  return AnyAction(castable, [](const FightAction& action) {
    // Not Defender means Attacker or Both, so an effect on both sides counts too.
    return action.stat() == "CLD" && action.target != TPlayer::Defender && action.magnitude < 0;
  });
}

}  // namespace ICastableInFightHelpers
}  // namespace fk
