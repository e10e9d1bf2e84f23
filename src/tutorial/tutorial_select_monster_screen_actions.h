#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the choice of the first monster.
// TODO: the screen.
class TutorialSelectMonsterScreenActions : public ScreenActionsBase {};

}  // namespace fk
