/*
 * Shows a stack of items in a slot. InitializeItem sets the id, icon and count and switches the
 * button between its filled and empty behaviour, while the frame turns the count into marks. The
 * count is not stored as a number: quantity() reads it back from the marks that are active.
 */
#include "screens/inventory/inventory_item_controller.h"

#include <algorithm>
#include <utility>

#include "engine/log.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "protocol/formulas.h"
#include "records/item.h"
#include "ui/gui_button_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {

int QuantityFrameController::quantity() const {
  return quantity1->activeSelf() + quantity2->activeSelf() + quantity3->activeSelf();
}

// A count outside the range is still drawn after the warning: 5 lights all three marks and -1
// none.
void QuantityFrameController::SetQuantity(int quantity) {
  if (quantity < 0 || quantity > protocol::kStackCapacity) {
    LogWarning("{} (QuantityFrameController): quantity was tried to set to undefined value: {}", object().name,
               quantity);
  }
  quantity1->SetActive(quantity > 0);
  quantity2->SetActive(quantity > 1);
  quantity3->SetActive(quantity > 2);
}

Vec3 InventoryItemController::ItemSlotPosition(int itemPositionNumber, const SceneObject& itemButtonStart,
                                               const SceneObject& itemButtonEnd, float positionZ, int maxItemCount) {
  // With 8 slots the last column is 3, so slot 5 lies in column 2, two thirds of the way along the
  // end's row. Fewer than 4 slots would make the divisor zero.
  const int column = itemPositionNumber / 2;
  const int lastColumn = maxItemCount / 2 - 1;
  const float share = std::clamp(static_cast<float>(column) / lastColumn, 0.0f, 1.0f);
  const Vec3 start = itemButtonStart.position();
  const Vec3 end = itemButtonEnd.position();
  return {Lerp(start.x, end.x, share), itemPositionNumber % 2 == 0 ? start.y : end.y, positionZ};
}

int InventoryItemController::quantity() const { return Ref(quantityFrame->Get<QuantityFrameController>())->quantity(); }

void InventoryItemController::SetQuantity(int quantity) {
  Ref(quantityFrame->Get<QuantityFrameController>())->SetQuantity(quantity);
}

void InventoryItemController::InitializeItem(const Item* item) {
  auto& button = *Ref(object().Get<GUIButton2D_SecondLayer>());
  const int owned = item ? item->GetOwnedItemCount() : 0;
  std::shared_ptr<Sprite> icon;
  if (owned > 0) {
    id_ = item->id;
    icon = VisualItemsLoader::LoadItemIcon(*item);
    if (button.clickSound.empty()) button.clickSound = sound_;
    if (button.downSprite == button.upSprite) button.downSprite = downSprite_;
  } else {
    id_ = kNoItem;
    // Saved only if there is something to save, so emptying the slot twice does not overwrite the
    // kept sound with nothing. The sprite below follows the same rule.
    if (!button.clickSound.empty()) sound_ = std::exchange(button.clickSound, {});
    if (button.downSprite != button.upSprite) downSprite_ = std::exchange(button.downSprite, button.upSprite);
  }
  SetQuantity(owned);
  button.secondLayer->sprite = button.secondLayerUpSprite = button.secondLayerDownSprite = icon;
}

}  // namespace fk
