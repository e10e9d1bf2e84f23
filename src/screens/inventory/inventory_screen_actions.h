#pragma once

#include <memory>
#include <vector>

#include "core/screen_actions_base.h"
#include "engine/math.h"
#include "engine/template.h"
#include "records/item_types.h"
#include "records/record_map.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class Item;
class ItemDrink;

// The cookie box and the drink box: two rows of slots, bought a column at a time, each holding one stack. Stacks are
// arranged by dragging, and a drink can be used from here.
//
// A box's order list has an item id or -1 for each slot. Slot 2k is column k of the top row, and slot 2k + 1 lies
// under it.
class InventoryScreenActions : public ScreenActionsBase {
 public:
  static constexpr int kCookiesTab = 0;
  static constexpr int kDrinksTab = 1;

  // The rules of the boxes, which need no screen (inventory_slots.cpp). T is a class of items.
  // The i-th slot when the top row is read before the bottom row.
  static constexpr int SlotInVisualOrder(int i, int slotCount) {
    return i < slotCount / 2 ? 2 * i : 2 * i + 1 - slotCount;
  }
  // Fits the order list to the slots and to what is owned. Stacks keep their slots, and new ones take the first free.
  static void UpdateOwnedItemListOrder(ItemType type);
  // Each entry is judged by itself, even if an item is listed twice.
  template <class T>
  static bool IsSpaceAvailableForItems(const RecordList<T>& items, const std::vector<int>& amounts);
  template <class T>
  static bool IsSpaceAvailableForItem(const std::shared_ptr<T>& item, int amount) {
    return IsSpaceAvailableForItems<T>({item}, {amount});
  }
  static bool HasAnySpaceAvailable(ItemBoxType boxType);

  Ref<TabManager> tabManager;
  // A GUIButton2D_SecondLayer with an InventoryItemController.
  Template itemButtonTemplate;
  // A GUIButton2D_SecondLayer_Text: the second layer is the lock, and the top text the price.
  Template lockedButtonTemplate;
  // The first slot and the last.
  Ref<SceneObject> buttonPositioningStart;
  Ref<SceneObject> buttonPositioningEnd;
  Ref<SceneObject> inventoryTabButtons;
  // A GUIButton2D over the whole screen, which takes over the finger during a drag.
  Ref<SceneObject> dragCollider;

  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;
  void OnPause(bool paused) override;
  void OnTabChange(int newTab);
  // After items or slots have changed.
  void UpdateInventoryScreenButtons();

  void OnItemButtonClick(ITouchable* sender, TouchAndMouse touch);
  void ShowItemCookieDialog(const Item& item);
  void ShowItemDrinkDialog(const ItemDrink& item);

  // The price button buys the next column at once; every other locked column asks first.
  void OnSlotUnlockButtonClick();
  void OnLockedButtonClick();
  void UnlockTwoSlots();

  void DragStart(ITouchable* sender, TouchAndMouse touch);
  void DragMove(ITouchable* sender, TouchAndMouse touch);
  void DragEnd(ITouchable* sender, TouchAndMouse touch);

 private:
  bool showsDrinks() const { return tab_ == kDrinksTab; }
  ItemBoxType box() const { return showsDrinks() ? ItemBoxType::DrinkBox : ItemBoxType::CookieBox; }
  // The store's own list.
  std::vector<int>& itemOrder() const;
  std::shared_ptr<Item> GetItemForButton(int id) const;
  int itemButtonCount() const { return static_cast<int>(inventoryItemButtons_.size()); }
  Vec3 SlotPosition(int index) const;

  void InitializeInventoryButtons();
  SceneObject& CreateItemButton(int index);
  SceneObject& CreateLockedButton(int column);
  void SetButtonLocked(SceneObject& button);
  void AddTwoInventorySlots();
  void RemoveTwoInventorySlots();
  void SetUnlockPrice();
  void ArmEntrance(SceneObject& button, int place) const;
  void UpdateIfCurrent();

  void ItemButtonDragEnd(ITouchable* sender, TouchAndMouse touch);
  // Puts the icon back and lets the finger go. Harmless without a drag.
  void CancelDrag();

  int tab_ = kCookiesTab;
  int unlockedSlots_ = 2;
  int maxSlots_ = 14;
  // By slot, and from the left.
  std::vector<Ref<SceneObject>> inventoryItemButtons_;
  std::vector<Ref<SceneObject>> inventoryItemUnlockButtons_;
  // The buttons pop in only when the grid is built in this frame.
  float listDisplayTime_ = -1;

  // The catcher's button, while a drag runs.
  Ref<GUIButton2D> newDrag_;
  int draggedItemIndex_ = 0;
  Ref<SceneObject> sprite_;
  // Local, so that it stays true while the button is still popping in.
  Vec3 spriteStartPosition_;
};

}  // namespace fk
