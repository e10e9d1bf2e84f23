#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the screen of a monster's abilities.
// TODO: the screen.
class ManageMonsterAbilitiesScreenActions : public ScreenActionsBase {};

}  // namespace fk
