// The rows of the inventory popup, and their slots.
#pragma once

#include <vector>

#include "screens/inventory/inventory_popup.h"
#include "ui/list_controller.h"

namespace fk {

class QuantityFrameController;
class SpriteRenderer;

// One slot. Its object carries a touchable, and so does its info button, which is a direct child.
class InventorySlotItem : public Component {
 public:
  Ref<SpriteRenderer> itemIcon;
  Ref<SceneObject> infoButtonObject;
  Ref<QuantityFrameController> quantityFrame;
  InventoryPopup::ItemSlotInfo itemSlotInfo;

  // Points at the health drink when the tutorial is waiting for it, once in a run of the game.
  void ShowTutorial();

  void OnShow() override;

 private:
  Routine ShowTutorialWhenFilled();
};

// A strip of slots, which are made when the row is first filled.
class InventoryPopupListItemInfo : public ListItemInfo {
 public:
  static constexpr float slotHorizontalStep = 1.99252f;
  static constexpr int horizontalSlotCount = 7;

  // Built at the place of the first slot.
  Template slotTemplate;
  // For an item that cannot be used as it is.
  Color lockedIconColor;
  std::vector<Ref<InventorySlotItem>> slots;

  void InitializeItem() override;
  void UpdateItemContent() override;
  virtual void AssignSlotValues(int indexInList, int indexInListItem) = 0;
  virtual int allElementsCount() const = 0;

 private:
  void CreateSlots();

  // The slots pop in only in this frame, and not when the row scrolls into view.
  float listItemCreationTime_ = -1;
};

// The row that shows InventoryPopup::itemsFilteredAndOrdered.
class InventoryPopupItemsListItemInfo : public InventoryPopupListItemInfo {
 public:
  // The number of rows.
  static int ItemCount();

  void AssignSlotValues(int indexInList, int indexInListItem) override;
  int allElementsCount() const override;
};

}  // namespace fk
