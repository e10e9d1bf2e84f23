#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the inventory.
// TODO: the screen.
class InventoryScreenActions : public ScreenActionsBase {};

}  // namespace fk
