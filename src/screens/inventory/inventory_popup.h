#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "dialogs/dialog.h"
#include "dialogs/popup_anchor.h"
#include "records/item_types.h"
#include "records/record_map.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class InventorySlotItem;
class Item;
class ItemCookie;
class ItemDrink;

// A small grid of cookies or drinks that opens beside what the player touched, to use an item there and then, or to
// buy and use one that is missing. One is open at a time.
//
// Its owner has the DialogsManager build and show it, and discards it in OnRemove: the popup outlives the scene.
class InventoryPopup : public Component, public IDialog {
 public:
  using HorizontalAnchorPoint = fk::HorizontalAnchorPoint;
  using VerticalAnchorPoint = fk::VerticalAnchorPoint;
  using OnItemUsed = Delegate<void(int itemId, ItemType)>;

  enum class SlotType {
    Available,
    Unavailable,  // Owned, but of no use here.
    Purchasable,
    Empty,
    Invisible,  // Pads a row.
  };
  struct ItemSlotInfo {
    std::shared_ptr<Item> item{};
    SlotType slotType = SlotType::Empty;
    TouchHandler clickHandler{};
    TouchHandler infoClickHandler{};
    OnItemUsed onSuccessfullAction{};
  };

  // Of a full row, without the scrollbar.
  static constexpr float kMaxListWidth = 14.45f;

  // From the template. The holder's origin is the list's top left corner.
  Ref<ListController> inventoryList;
  Ref<SceneObject> listHolder;
  Ref<SceneObject> bottomMask;
  // Active while a use or a purchase waits for its answer.
  Ref<SceneObject> touchCatcher;
  // The popup takes its anchor's depth, unless that would leave it behind this one.
  float farthestZ = 0;

  // From the owner; the three objects are optional.
  Ref<SceneObject> anchor;
  HorizontalAnchorPoint horizontalAnchorPoint = HorizontalAnchorPoint::Left;
  VerticalAnchorPoint verticalAnchorPoint = VerticalAnchorPoint::Top;
  float maxInventoryHeightWithoutScrolling = 5;
  // While the popup is open, the first lies in front of it and the second is active, unless the list had to move above
  // the first to stay on screen: the second points from beside it.
  Ref<SceneObject> pullOutVisualElement;
  Ref<SceneObject> additionalEnabledVisualElement;

  // The slots of the open popup, for its rows.
  static const std::vector<ItemSlotInfo>& itemsFilteredAndOrdered();
  static bool isAnyVisible();
  bool isVisible() const { return isVisible_; }

  // T is ItemCookie or ItemDrink, and an empty check passes everything. The original structure mirrors the two rows of
  // the box, with the items that fail the check and the empty slots.
  template <class T>
  void ShowItems(const Delegate<bool(const T&)>& itemsVisibilityCheck, const OnItemUsed& onSuccessfullAction,
                 const RecordList<T>& defaultPurchasableItems, bool useOriginalVisualStructure,
                 const std::vector<int>& userOwnedItems_listOrder, int itemSlots, int maxItemSlotsCount);
  void EnableAndPositionInventory(int slotsInListCount, Delegate<int()> getListItemCount,
                                  int invisibleSlotsInLineEnd = 0, bool useOriginalVisualStructure = false);
  void HideInventory();
  // Closes and destroys it.
  void Discard();

  // Cookies and drinks share their handlers.
  void ItemClick(ITouchable* sender, TouchAndMouse touch);
  void InfoClick(ITouchable* sender, TouchAndMouse touch);
  void BackgroundClick() { HideInventory(); }
  // By value: closing the popup empties the slots' list.
  void ShowItemInfoAndUseDialog(ItemSlotInfo slot);
  void TryUseItemIfAvailable(ItemSlotInfo slot);
  void TryUseItem(ItemSlotInfo slot);

  // Checks for ShowItems.
  static bool IsDrinkHealingFilter(const ItemDrink& drink);
  static bool IsDrinkXPFilter(const ItemDrink& drink);
  static bool IsDrinkBoostFilter(const ItemDrink& drink);
  static bool IsCookieCool(const ItemCookie& cookie);
  static bool IsDrinkCool(const ItemDrink& drink);

  Role role() const override { return Role::InventoryPopup; }
  void SetDialogParams(const Parameters&) override {}
  void Dismiss() override { HideInventory(); }

 private:
  struct Use;
  // As the template has them, for a full row.
  struct FullSize {
    float backgroundWidth;
    float rowWidth;
    float rowCenterX;
    float scrollbarX;
  };

  void NarrowBy(float shrink);
  void MoveToAnchor(float shrink);
  void PullOut();
  void PutBack();
  void ShowBuyDialog(const std::shared_ptr<Use>& use);
  static void Send(const std::shared_ptr<Use>& use, int buyForCurrency);

  bool isVisible_ = false;
  // The list stands above its pulled-out element rather than beside it.
  bool isAbovePullOut_ = false;
  std::optional<FullSize> fullSize_;
  // In the world, for as long as the element is pulled out.
  std::optional<float> initialPullOutVisualElementZ_;
};

}  // namespace fk
