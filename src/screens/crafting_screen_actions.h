#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the crafting screen.
// TODO: the screen.
class CraftingScreenActions : public ScreenActionsBase {};

}  // namespace fk
