#pragma once

#include <string>

// What an ability or a cookie does, in the player's language, generated from its actions.
namespace fk {

class FightAction;
class ICastableInFight;

namespace CastableDescription {

// The sentences of the four actions, joined with " + ".
std::string GetDescription(const ICastableInFight& castable);

// One sentence, in lower case. Empty for a dispel and for an action without effect.
std::string GenerateAction(const ICastableInFight& castable, const FightAction& fightAction, bool isInstant);

// The pieces of a sentence. An amount with a spread is given as its two ends: "9–19", or signed, "+5–+15".
std::string GetMagnitudeAmount(const FightAction& fightAction, bool takeAbsValue);
std::string GetCastableDamageType(const ICastableInFight& castable);
// Empty for damage to the opponent, the ordinary case.
std::string GetTarget(const FightAction& fightAction);
std::string GetStat(const FightAction& fightAction);

}  // namespace CastableDescription
}  // namespace fk
