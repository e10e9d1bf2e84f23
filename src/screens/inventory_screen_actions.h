#pragma once

#include "core/screen_actions_base.h"
#include "records/item_types.h"

namespace fk {

// The controller of the inventory.
// TODO: the screen.
class InventoryScreenActions : public ScreenActionsBase {
 public:
  // Makes the box's order list agree with the slots bought and the stacks owned.
  static void UpdateOwnedItemListOrder(ItemType type);
};

}  // namespace fk
