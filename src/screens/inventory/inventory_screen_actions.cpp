/*
 * Runs the grid of cookie or drink slots: it fills them, sells further columns, opens item dialogs
 * and swaps stacks by dragging. Tab changes, purchases, used drinks and successful drops all come
 * back to UpdateInventoryScreenButtons, which fits the buttons to the player's slot count and then
 * fills them from the store's order list. Both tabs share the same buttons, and tab_ decides which
 * list, slot count and prices apply. A drag starts on a slot, passes to the catcher's button and
 * ends through CancelDrag; newDrag_ is set for exactly as long as it runs.
 */
#include "screens/inventory/inventory_screen_actions.h"

#include <algorithm>

#include <fmt/format.h>

#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene.h"
#include "records/item.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "screens/crafting_screen_actions.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/item_message.h"
#include "screens/screen_parts.h"
#include "state/all_persistent_info.h"
#include "ui/gui_button_2d.h"
#include "ui/input_manager.h"
#include "ui/tab_manager.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr float kSecondsBetweenEntrances = 0.01f;
// A dragged icon floats this share of its half height above the finger, and this far in front of the grid.
constexpr float kDragLift = 0.6f;
constexpr float kDragDepth = 0.3f;

void ShowScreen(bool shown) {
  SetScreenPartsActive({&MenuScreenToSceneObjectLinker::screenInventory}, shown, &TopRowActions::inventoryButton);
}

// Hidden at once, because it is destroyed only at the end of the frame.
void Discard(SceneObject& button) {
  button.SetActive(false);
  button.Destroy();
}

// Lock and price exclude each other. The click handler is left as it was, so the caller must set
// the one that fits what is now shown.
GUIButton2D_SecondLayer_Text& ShowLockOrPrice(SceneObject& column, bool showsPrice) {
  auto& button = *Ref(column.GetInChildren<GUIButton2D_SecondLayer_Text>());
  button.secondLayer->object().SetActive(!showsPrice);
  button.topTextLayer->object().SetActive(showsPrice);
  button.bottomTextLayer->object().SetActive(showsPrice);
  return button;
}

}  // namespace

void InventoryScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  listDisplayTime_ = Time::unscaled();
  ShowScreen(true);

  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Crafting's tabs are numbered one higher than these, so a stored crafting tab 2 opens tab 1,
  // the drinks. The ingredients have no tab here, and in that case the last inventory tab is
  // opened.
  const bool followsCrafting = sender.stateMachine.PrevState() == MenuStates::i().crafting &&
                               store.prevCraftingTab != CraftingScreenActions::kIngredientsTab;
  tabManager->ActivateTab(followsCrafting ? store.prevCraftingTab - 1 : store.prevInventoryTab);
}

void InventoryScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  CancelDrag();
  tabManager->DeactivateTabs();
  ShowScreen(false);
}

// A finger that is down when the game is left is never seen to lift.
void InventoryScreenActions::OnPause(bool paused) {
  if (paused) CancelDrag();
}

void InventoryScreenActions::OnTabChange(int newTab) {
  // Must come before the refresh, because ArmEntrance hands this time to the buttons.
  listDisplayTime_ = Time::unscaled();
  tab_ = AllPersistentInfo::instance().prevInventoryTab = newTab;
  UpdateInventoryScreenButtons();
}

// Picks the list by the current tab. Since it is a reference, the swap in DragEnd changes the
// store directly.
std::vector<int>& InventoryScreenActions::itemOrder() const {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  return showsDrinks() ? store.userOwnedItemDrinks_listOrder : store.userOwnedItemCookies_listOrder;
}

std::shared_ptr<Item> InventoryScreenActions::GetItemForButton(int id) const {
  return Item::GetItem(id, showsDrinks() ? ItemType::Drink : ItemType::Cookie);
}

void InventoryScreenActions::UpdateInventoryScreenButtons() {
  // Comes first, because the order list read further down must already match the slots and what is
  // owned.
  UpdateOwnedItemListOrder(showsDrinks() ? ItemType::Drink : ItemType::Cookie);
  const UserInfo& player = *AllPersistentInfo::instance().userInfo;
  unlockedSlots_ = showsDrinks() ? player.drinkSlots : player.cookieSlots;
  maxSlots_ = showsDrinks() ? AllPersistentInfo::maxDrinkSlotsCount : AllPersistentInfo::maxCookieSlotsCount;

  // On the first call there are no buttons yet. With 14 slots at most and 4 unlocked, seven locked
  // columns are made, and two rounds of AddTwoInventorySlots leave 4 item buttons and 5 locked
  // columns. On later calls the loops make up just the difference, for instance after a change of
  // tab.
  if (inventoryItemButtons_.empty() && inventoryItemUnlockButtons_.empty()) InitializeInventoryButtons();
  while (itemButtonCount() > unlockedSlots_ && itemButtonCount() >= 2) RemoveTwoInventorySlots();
  while (itemButtonCount() < unlockedSlots_ && itemButtonCount() + 2 <= maxSlots_) AddTwoInventorySlots();
  // Has to follow the loops: the price goes on the first column still locked, and is looked up by
  // the number of pairs now open.
  SetUnlockPrice();

  const std::vector<int>& order = itemOrder();
  for (int i = 0; i < itemButtonCount(); ++i) {
    SceneObject& slot = *inventoryItemButtons_[i];
    // The list may be shorter than the row of buttons; slots past its end count as empty.
    const std::shared_ptr<Item> item = i < std::ssize(order) ? GetItemForButton(order[i]) : nullptr;
    slot.Get<InventoryItemController>()->InitializeItem(item.get());
    auto& button = *slot.Get<GUIButton2D>();
    // An empty slot can be neither clicked nor dragged, but it can still receive a dropped stack.
    button.onClick = item ? TouchHandler(this, &InventoryScreenActions::OnItemButtonClick) : nullptr;
    button.sendDragEvents = item != nullptr;
    ArmEntrance(slot, i);
  }
  // Locked columns go on counting where the slots stop: after 4 slots the first has place 4 and a
  // delay of 0.04.
  int place = itemButtonCount();
  for (const Ref<SceneObject>& column : inventoryItemUnlockButtons_) ArmEntrance(*column, place++);
}

// The answer to a used drink may arrive when another screen is open, and then the grid is left
// alone.
void InventoryScreenActions::UpdateIfCurrent() {
  if (GlobalGameStateManager::instance().stateMachine.State() == MenuStates::i().inventory) {
    UpdateInventoryScreenButtons();
  }
}

void InventoryScreenActions::ArmEntrance(SceneObject& button, int place) const {
  auto* const entrance = button.GetInChildren<UIAppearTweener>();
  if (!entrance) return;
  // A running entrance is stopped before its delay and time are changed. A refresh in a later
  // frame passes the old display time, so no entrance plays again.
  entrance->ForceStopTweening();
  entrance->initialDelay = place * kSecondsBetweenEntrances;
  entrance->onlyStartTweenIfTime = listDisplayTime_;
  entrance->EnableTweens();
}

Vec3 InventoryScreenActions::SlotPosition(int index) const {
  return InventoryItemController::ItemSlotPosition(index, *buttonPositioningStart, *buttonPositioningEnd,
                                                   inventoryTabButtons->position().z, maxSlots_);
}

// Every column starts locked, and those that are bought are then opened like any other.
void InventoryScreenActions::InitializeInventoryButtons() {
  for (int column = 0; column < maxSlots_ / 2; ++column) {
    inventoryItemUnlockButtons_.emplace_back(CreateLockedButton(column));
  }
}

SceneObject& InventoryScreenActions::CreateItemButton(int index) {
  SceneObject& slot = Instantiate(itemButtonTemplate, SlotPosition(index), {}, inventoryTabButtons);
  slot.name = fmt::format("InventoryItemButton_{}", index);
  // Only the drag handlers are fixed here. The click handler depends on the content and is set by
  // each refresh.
  auto& button = *Ref(slot.Get<GUIButton2D>());
  button.onDragStart = {this, &InventoryScreenActions::DragStart};
  button.onDragEnd = {this, &InventoryScreenActions::ItemButtonDragEnd};
  return slot;
}

SceneObject& InventoryScreenActions::CreateLockedButton(int column) {
  // A locked column stands halfway between the two slots it replaces: column 3 lies between slots
  // 6 and 7.
  const Vec3 middle = (SlotPosition(2 * column) + SlotPosition(2 * column + 1)) / 2.0f;
  SceneObject& button = Instantiate(lockedButtonTemplate, middle, {}, inventoryTabButtons);
  button.name = fmt::format("LockedColumn_{}", column);
  SetButtonLocked(button);
  return button;
}

void InventoryScreenActions::SetButtonLocked(SceneObject& button) {
  ShowLockOrPrice(button, false).onClick = {this, &InventoryScreenActions::OnLockedButtonClick};
}

void InventoryScreenActions::AddTwoInventorySlots() {
  // The first locked column is the one next to the open slots, so its place is what the two new
  // slots take. The caller makes sure that one is left.
  Discard(*inventoryItemUnlockButtons_.front());
  inventoryItemUnlockButtons_.erase(inventoryItemUnlockButtons_.begin());
  // The count grows with each pass, so from 4 slots the new ones get the indices 4 and 5.
  for (int row = 0; row < 2; ++row) inventoryItemButtons_.emplace_back(CreateItemButton(itemButtonCount()));
}

void InventoryScreenActions::RemoveTwoInventorySlots() {
  // The dragged icon may belong to one of the slots about to go.
  CancelDrag();
  for (int row = 0; row < 2; ++row) {
    Discard(*inventoryItemButtons_.back());
    inventoryItemButtons_.pop_back();
  }
  // The column that was next for sale may show a price. It gets its lock back before another
  // column goes in front of it.
  if (!inventoryItemUnlockButtons_.empty()) SetButtonLocked(*inventoryItemUnlockButtons_.front());
  // The count has already dropped: going from 6 slots to 4, the new locked column is number 2.
  inventoryItemUnlockButtons_.emplace(inventoryItemUnlockButtons_.begin(), CreateLockedButton(itemButtonCount() / 2));
}

void InventoryScreenActions::SetUnlockPrice() {
  if (inventoryItemUnlockButtons_.empty()) return;
  SceneObject& column = *inventoryItemUnlockButtons_.front();
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const auto& prices = showsDrinks() ? store.drinkSlotPrices : store.cookieSlotPrices;
  const int pairsOwned = itemButtonCount() / 2;
  // Prices are listed by pairs owned, so with 4 slots the entry is number 2. Without a list or an
  // entry for this pair, the column stays locked and a click opens the offer dialog.
  if (!prices || pairsOwned >= std::ssize(*prices)) return SetButtonLocked(column);

  const UserCurrencies& price = *(*prices)[pairsOwned];
  GUIButton2D_SecondLayer_Text& button = ShowLockOrPrice(column, true);
  // One currency is shown: currency2 if it is not zero, otherwise currency1.
  button.topTextLayer->SetText(price.currency2 != 0 ? CurrencyIcon("$h$") + std::to_string(price.currency2)
                                                    : CurrencyIcon("$s$") + std::to_string(price.currency1));
  button.onClick = {this, &InventoryScreenActions::OnSlotUnlockButtonClick};
}

void InventoryScreenActions::OnSlotUnlockButtonClick() {
  if (inventoryItemUnlockButtons_.empty()) return;
  // The collider is kept rather than looked up again. If the purchase refreshes the grid before it
  // returns, this column may be gone and the front one may be another, hence the test before it is
  // enabled again.
  const Ref<BoxCollider> collider = inventoryItemUnlockButtons_.front()->GetInChildren<BoxCollider>();
  collider->SetEnabled(false);
  UnlockTwoSlots();
  if (collider) collider->SetEnabled(true);
}

void InventoryScreenActions::UnlockTwoSlots() {
  BackendCalls::instance().BuyInventorySlot(box(), {}, {this, &InventoryScreenActions::UpdateInventoryScreenButtons});
}

void InventoryScreenActions::OnLockedButtonClick() {
  DialogsManager::instance().ShowDialogOfferBuyBoxSlots(box(), {},
                                                        {this, &InventoryScreenActions::UpdateInventoryScreenButtons});
}

void InventoryScreenActions::OnItemButtonClick(ITouchable* sender, TouchAndMouse) {
  const auto& slot = *Ref(TouchableSceneObject::ObjectOf(sender).Get<InventoryItemController>());
  if (slot.quantity() < 1) return;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  if (showsDrinks()) {
    ShowItemDrinkDialog(*store.allItemDrinks.at(slot.id()));
  } else {
    ShowItemCookieDialog(*store.allItemCookies.at(slot.id()));
  }
}

// Cookies are eaten only in fights.
void InventoryScreenActions::ShowItemCookieDialog(const Item& item) {
  DialogsManager::instance().ShowDialog(ItemMessage(item, item.description()));
}

void InventoryScreenActions::ShowItemDrinkDialog(const ItemDrink& item) {
  DialogsManager::Message message = ItemMessage(item, item.description());
  message.actionButtonSound = "";
  // A drink that opens a chest gets the dialog without a use button.
  if (item.type != DrinkType::OpenChest) {
    message.actionButtonText = Translate("USE_NOW");
    // Captures the id by value, because the action runs after this function and its reference to
    // the item have ended.
    message.onAction = [id = item.id, update = Action(this, &InventoryScreenActions::UpdateIfCurrent)] {
      BackendCalls::instance().UseConsumableItem(id, ItemType::Drink, 0, {}, update);
      return true;
    };
  }
  DialogsManager::instance().ShowDialog(message);
}

void InventoryScreenActions::DragStart(ITouchable* sender, TouchAndMouse touch) {
  SceneObject& slot = TouchableSceneObject::ObjectOf(sender);
  const auto found = std::ranges::find(inventoryItemButtons_, &slot, &Ref<SceneObject>::get);
  // A second finger cannot start another drag while one is running.
  if (newDrag_ || found == inventoryItemButtons_.end()) return;
  draggedItemIndex_ = static_cast<int>(found - inventoryItemButtons_.begin());
  sprite_ = slot.Get<GUIButton2D_SecondLayer>()->secondLayer->object();
  // Must be saved before DragMove shifts the icon, since CancelDrag puts it back here. Only the
  // icon moves; the slot and its collider stay where they are.
  spriteStartPosition_ = sprite_->localPosition();
  newDrag_ = dragCollider->Get<GUIButton2D>();
  dragCollider->SetActive(true);
  // Passes the catcher's button as the sender, because DragMove ignores others, and so brings the
  // icon to the finger at once.
  DragMove(newDrag_, touch);
}

void InventoryScreenActions::DragMove(ITouchable* sender, TouchAndMouse touch) {
  if (!newDrag_ || sender != newDrag_) return;
  const Vec3 finger = InputManager::instance().cameraForInputDepth()->ScreenToWorldPoint(touch.position);
  const float halfHeight = sprite_->Get<SpriteRenderer>()->bounds().size.y / 2;
  // Depth is worked out from the resting place, not from where the icon is now; otherwise each
  // move would bring it another 0.3 closer.
  const float restingZ = sprite_->parent()->TransformPoint(spriteStartPosition_).z;
  sprite_->SetPosition({finger.x, finger.y + halfHeight * kDragLift, restingZ - kDragDepth});
}

void InventoryScreenActions::DragEnd(ITouchable* sender, TouchAndMouse touch) {
  if (!newDrag_ || sender != newDrag_) return;
  DragMove(sender, touch);
  // Aims from the icon's centre, which floats above the finger, so the slot under the icon is the
  // target. It must be built before CancelDrag sends the icon home.
  const Ray ray{sprite_->position() - kForward, kForward};
  CancelDrag();

  std::vector<int>& order = itemOrder();
  const int slotCount = std::min(itemButtonCount(), static_cast<int>(order.size()));
  for (int target = 0; target < slotCount; ++target) {
    if (!inventoryItemButtons_[target]->Get<BoxCollider>()->Raycast(ray)) continue;
    // Nothing changes when the stack lands on its own slot, or when its index no longer lies
    // within the slots and the list.
    if (target == draggedItemIndex_ || draggedItemIndex_ >= slotCount) return;
    // Dropping on a free slot is a swap with -1: {5, -1, 8} with slot 0 dropped on slot 1 becomes
    // {-1, 5, 8}.
    std::swap(order[target], order[draggedItemIndex_]);
    return UpdateInventoryScreenButtons();
  }
}

// A finger that lifts in the frame in which its drag began never reaches the catcher. One that has not really lifted
// is only passing to it.
void InventoryScreenActions::ItemButtonDragEnd(ITouchable*, TouchAndMouse touch) {
  // The event comes from the slot, so the catcher's button is passed in its place to get through
  // DragEnd's check. Without a drag it is null and DragEnd returns.
  if (touch.touchWasReal) DragEnd(newDrag_, touch);
}

void InventoryScreenActions::CancelDrag() {
  if (!newDrag_) return;
  sprite_->SetLocalPosition(spriteStartPosition_);
  dragCollider->SetActive(false);
  // draggedItemIndex_ is kept, because DragEnd still reads it after this call.
  newDrag_ = nullptr;
}

}  // namespace fk
