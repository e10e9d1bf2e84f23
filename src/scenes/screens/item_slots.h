// What the crafting screen, the inventory, its popup and the fight's cookie box share.
#pragma once

#include <string_view>

#include "scenes/widget.h"

namespace fk {

// A QuantityFrameController, astride the bottom edge of a square slot of that size.
Widget QuantityBadge(SceneObject& slot, float slotSize);
// The "Info" button, on the top right corner of such a slot.
Widget SlotInfoButton(SceneObject& slot, float slotSize);
// Makes the object a slot with an InventoryItemController.
void BuildItemButton(SceneObject& object, float size);
// An entrance that its owner arms.
void PopInOnDemand(Widget widget);

// The panel of the crafting screen and of the inventory, with its title and back button. It leaves room for tabs in
// its header, at the place that the crafting tutorial points at.
Widget ItemScreenFrame(SceneObject& screen, std::string_view titleId);

// The template "InventoryPopup".
void BuildInventoryPopup(SceneObject& root);

}  // namespace fk
