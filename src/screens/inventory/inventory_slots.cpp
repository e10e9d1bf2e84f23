// The rules of the cookie box and the drink box.
#include <algorithm>
#include <type_traits>

#include "records/item.h"
#include "records/user_info.h"
#include "screens/inventory/inventory_item_controller.h"
#include "screens/inventory/inventory_screen_actions.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// The most units one stack holds. A stack takes one slot, however many units it has.
constexpr int kCapacity = AllPersistentInfo::maxCookieDrinkSlotsCapacity;
constexpr int kEmpty = InventoryItemController::kNoItem;

// Keeps the ids that still have stock where they are, and touches only the other slots. The first
// pass clears ids without stock; the second gives the free slots to stacks that have none.
template <class T>
void RepairOrder(std::vector<int>& order, const RecordMap<OwnedItem<T>>& owned, int slotCount) {
  // A negative count would become a huge size in resize.
  if (slotCount < 0) return;
  // Shrinking cuts off the last ids; their stacks count as unplaced below and return if a slot is
  // free.
  order.resize(slotCount, kEmpty);
  for (int& id : order) {
    const auto stack = owned.Find(id);
    if (!stack || stack->count < 1) id = kEmpty;
  }
  for (int i = 0; i < slotCount; ++i) {
    // The loop counts places as the player sees them, while the list is indexed by slot, so each
    // place is translated first.
    int& id = order[InventoryScreenActions::SlotInVisualOrder(i, slotCount)];
    if (id != kEmpty) continue;
    // The search looks at the list as it now stands, including ids placed in earlier turns, so it
    // does not place a stack twice.
    const auto unplaced = std::ranges::find_if(owned, [&](const auto& entry) {
      return entry.second->count > 0 && std::ranges::count(order, entry.first) == 0;
    });
    // Every stack in stock has its slot; the slots left over stay empty.
    if (unplaced == owned.end()) return;
    id = unplaced->first;
  }
}

// One stack below capacity is enough, even when every slot is taken. Otherwise a slot must be
// free: two full stacks leave room in three slots (2 < 3) but not in two.
template <class T>
bool HasRoom(const RecordList<OwnedItem<T>>& stacks, int slotCount) {
  int fullSlots = 0;
  for (const auto& stack : stacks) {
    if (stack->count < 1) continue;
    if (stack->count < kCapacity) return true;
    ++fullSlots;
  }
  return fullSlots < slotCount;
}

}  // namespace

void InventoryScreenActions::UpdateOwnedItemListOrder(ItemType type) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (type == ItemType::Cookie) {
    RepairOrder(store.userOwnedItemCookies_listOrder, store.userOwnedItemCookies, store.userInfo->cookieSlots);
  } else if (type == ItemType::Drink) {
    RepairOrder(store.userOwnedItemDrinks_listOrder, store.userOwnedItemDrinks, store.userInfo->drinkSlots);
  }
}

// An amount must fit on top of what is owned of its item, and each item not yet owned needs a
// slot. With 4 slots, 3 of them used, two such items fail: 4 >= 5 is false. Entries beyond the
// shorter list are not looked at.
template <class T>
bool InventoryScreenActions::IsSpaceAvailableForItems(const RecordList<T>& items, const std::vector<int>& amounts) {
  // Ingredients are not kept in either box, so no limit applies.
  if (std::is_same_v<T, ItemIngredient>) return true;
  int newStacks = 0;
  for (size_t i = 0; i < std::min(items.size(), amounts.size()); ++i) {
    const int owned = items[i]->GetOwnedItemCount();
    if (owned + amounts[i] > kCapacity) return false;
    if (owned == 0) ++newStacks;
  }
  const UserInfo& player = *AllPersistentInfo::instance().userInfo;
  return std::is_same_v<T, ItemCookie> ? player.cookieSlots >= Item::GetUsedSlotsCount(ItemType::Cookie) + newStacks
                                       : player.drinkSlots >= Item::GetUsedSlotsCount(ItemType::Drink) + newStacks;
}
// The template's body is in this source file, so other files can link only to the types
// instantiated here.
template bool InventoryScreenActions::IsSpaceAvailableForItems(const RecordList<ItemIngredient>&,
                                                               const std::vector<int>&);
template bool InventoryScreenActions::IsSpaceAvailableForItems(const RecordList<ItemCookie>&, const std::vector<int>&);
template bool InventoryScreenActions::IsSpaceAvailableForItems(const RecordList<ItemDrink>&, const std::vector<int>&);

bool InventoryScreenActions::HasAnySpaceAvailable(ItemBoxType boxType) {
  const AllPersistentInfo* const store = AllPersistentInfo::readyInstance();
  if (!store) return false;
  if (boxType == ItemBoxType::DrinkBox) return HasRoom(store->userOwnedItemDrinks_list, store->userInfo->drinkSlots);
  // A box type other than these two has no room.
  return boxType == ItemBoxType::CookieBox && HasRoom(store->userOwnedItemCookies_list, store->userInfo->cookieSlots);
}

}  // namespace fk
