#include "screens/inventory/inventory_item_controller.h"

#include <utility>

#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "records/item.h"
#include "screens/inventory/quantity_frame_controller.h"
#include "ui/gui_button_2d.h"
#include "ui/visual_items_loader.h"

namespace fk {

int InventoryItemController::quantity() const { return Ref(quantityFrame->Get<QuantityFrameController>())->quantity(); }

void InventoryItemController::SetQuantity(int quantity) {
  Ref(quantityFrame->Get<QuantityFrameController>())->SetQuantity(quantity);
}

void InventoryItemController::InitializeItem(const Item* item) {
  auto& button = *Ref(object().Get<GUIButton2D_SecondLayer>());
  const int count = item ? item->GetOwnedItemCount() : 0;
  id_ = count > 0 ? item->id : -1;
  SetQuantity(count);
  if (count > 0) {
    if (button.clickSound.empty()) button.clickSound = sound_;
    if (button.downSprite == button.upSprite) button.downSprite = downSprite_;
  } else {
    if (!button.clickSound.empty()) sound_ = std::exchange(button.clickSound, "");
    if (button.downSprite != button.upSprite) downSprite_ = std::exchange(button.downSprite, button.upSprite);
  }
  button.secondLayer->sprite = button.secondLayerUpSprite = button.secondLayerDownSprite =
      count > 0 ? VisualItemsLoader::LoadItemIcon(*item) : nullptr;
}

Vec3 InventoryItemController::ItemSlotPosition(int itemPositionNumber, const SceneObject& itemButtonStart,
                                               const SceneObject& itemButtonEnd, float positionZ, int maxItemCount) {
  const int column = itemPositionNumber / 2;
  const int lastColumn = maxItemCount / 2 - 1;
  const Vec3 start = itemButtonStart.position();
  const Vec3 end = itemButtonEnd.position();
  return {Lerp(start.x, end.x, static_cast<float>(column) / static_cast<float>(lastColumn)),
          itemPositionNumber % 2 == 0 ? start.y : end.y, positionZ};
}

}  // namespace fk
