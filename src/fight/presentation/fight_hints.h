// What the fight's controls share in raising the hints of the two tutorial fights.
#pragma once

#include "tutorial/tutorial_manager.h"

namespace fk::FightHints {

using Fight1 = TutorialStates_Fight1;
using Fight2 = TutorialStates_Fight2;

// Its chapter is the one to play now, and the step is the next of that chapter.
bool IsDue(Fight1 step);
bool IsDue(Fight2 step);
// The same for a step that may come out of turn.
bool IsOpen(Fight2 step);

// The callback of a hint, which marks its step as done. Given the step's name, it also reports what was tapped.
Delegate<void(SceneObject*)> Completing(Fight1 step, std::string_view reportedName = {});
Delegate<void(SceneObject*)> Completing(Fight2 step, std::string_view reportedName = {});

}  // namespace fk::FightHints
