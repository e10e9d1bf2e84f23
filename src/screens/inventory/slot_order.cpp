/*
 * Brings a box's order list, held in the store, into line with its slots and stock: ids without
 * stock are cleared, then stacks without a slot fill the free ones.
 */
#include "records/item.h"
#include "records/user_info.h"
#include "screens/inventory_screen_actions.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

constexpr int kEmpty = -1;

template <class T>
void RepairOrder(std::vector<int>& order, const RecordMap<OwnedItem<T>>& owned, int slots) {
  // Leaves the list alone, as resize would take a negative count for a huge one.
  if (slots < 0) return;
  order.resize(slots, kEmpty);
  for (int& id : order) {
    const auto stack = owned.Find(id);
    if (!stack || stack->count < 1) id = kEmpty;
  }
  // New stacks fill the upper row first.
  for (int row = 0; row < 2; ++row) {
    // Even slots are the upper row and odd ones the lower: six slots are filled as 0, 2, 4, 1, 3,
    // 5.
    for (int slot = row; slot < slots; slot += 2) {
      if (order[slot] != kEmpty) continue;
      // Ids placed in earlier turns are already in the list, so they are passed over here.
      const auto unplaced = std::ranges::find_if(owned, [&](const auto& entry) {
        return entry.second->count >= 1 && std::ranges::count(order, entry.first) == 0;
      });
      if (unplaced == owned.end()) return;
      order[slot] = unplaced->first;
    }
  }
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

}  // namespace fk
