// Shows on the stage what a fight action has just done to the numbers. The turn loop waits for these routines, so they
// set the pace of the fight; they in turn take their timing from the fighters' clips.
#pragma once

#include <memory>
#include <string>

#include "engine/component.h"
#include "engine/delegate.h"

namespace fk {

class FightAction;
class ICastableInFight;
class IPlayer;

namespace FightPlayback {

// Told of each change at the moment when it is seen.
using OnStatChanged =
    Delegate<void(IPlayer& player, const std::string& stat, int statDiffRounded, bool isInstant, bool isSelfCasted)>;

// Plays the opponent's change and then the caster's, and clears both from the action. `attacker` is the caster, and
// `isInstant` is false for a tick of a delayed action. What outlasts a step, such as a tint, runs on `fightManager`.
Routine ApplyVisual(std::shared_ptr<FightAction> action, std::shared_ptr<IPlayer> attacker,
                    std::shared_ptr<IPlayer> defender, float critRate, std::shared_ptr<const ICastableInFight> ability,
                    bool isInstant, OnStatChanged onStatChanged, Ref<Component> fightManager);

// For a cast that changes nothing at once: the caster only gestures.
Routine ApplyVisualWithNoEffect(std::shared_ptr<IPlayer> attacker);

// The number shown for a change: whole points, and for luck a percentage of at most 100.
int StatDiffForDisplay(const std::string& stat, float from, float to);

}  // namespace FightPlayback
}  // namespace fk
