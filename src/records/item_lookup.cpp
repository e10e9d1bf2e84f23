// The class-wide operations of Item, over the store's catalogues and the player's stock.
#include <algorithm>
#include <limits>

#include "records/item.h"
#include "records/weighted_pick.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// Bounds the loop in GetNewRandomItem, which could otherwise run forever once every allowed item
// is already present.
constexpr int kMaxDrawsForNewItem = 15;

// What the store holds of one kind of item.
template <class T>
struct Shelf {
  // The references point into the store, so a Shelf owns nothing and must not outlive it. Even
  // through a const Shelf the owned records can be changed.
  const RecordMap<T>& catalogue;
  const RecordList<T>& catalogueList;
  // Holds the same records as ownedList. Both must be extended together, since counts are looked
  // up here and used slots are counted in the list.
  RecordMap<OwnedItem<T>>& owned;
  RecordList<OwnedItem<T>>& ownedList;
  // The limit for the count of one item, not for the number of different items.
  int capacity;
};

template <class T>
Shelf<T> ShelfOf(AllPersistentInfo& store) {
  // Chosen at compile time, because the members differ in type from kind to kind. Any T other than
  // the first two is treated as a drink.
  if constexpr (std::same_as<T, ItemIngredient>) {
    // Ingredients have no limit of their own, only that of an int.
    return {store.allItemIngredients, store.allItemIngredients_list, store.userOwnedItemIngredients,
            store.userOwnedItemIngredients_list, std::numeric_limits<int>::max()};
  } else if constexpr (std::same_as<T, ItemCookie>) {
    return {store.allItemCookies, store.allItemCookies_list, store.userOwnedItemCookies,
            store.userOwnedItemCookies_list, store.maxCookieDrinkSlotsCapacity};
  } else {
    return {store.allItemDrinks, store.allItemDrinks_list, store.userOwnedItemDrinks, store.userOwnedItemDrinks_list,
            store.maxCookieDrinkSlotsCapacity};
  }
}

// Null or 0 when the store is not ready or the kind is unknown.
template <class Result, class Use>
Result WithShelf(ItemType itemType, Use use) {
  // Turns the run-time kind into a compile-time type: `use` is compiled once for each of the three
  // shelves, and each version must give something that converts to Result.
  AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  if (!store) return {};
  switch (itemType) {
    case ItemType::Ingredient: return use(ShelfOf<ItemIngredient>(*store));
    case ItemType::Cookie: return use(ShelfOf<ItemCookie>(*store));
    case ItemType::Drink: return use(ShelfOf<ItemDrink>(*store));
  }
  return {};
}

}  // namespace

std::shared_ptr<Item> Item::GetItem(int id, ItemType itemType) {
  if (id < 0) return nullptr;
  return WithShelf<std::shared_ptr<Item>>(itemType, [&](const auto& shelf) { return shelf.catalogue.Find(id); });
}

template <class T>
std::shared_ptr<T> Item::GetItem(int id) {
  AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  return store ? ShelfOf<T>(*store).catalogue.Find(id) : nullptr;
}

int Item::GetOwnedItemCount(int id, ItemType itemType) {
  if (id < 0) return 0;
  return WithShelf<int>(itemType, [&](const auto& shelf) {
    const auto owned = shelf.owned.Find(id);
    return owned ? owned->count : 0;
  });
}

// With a capacity of 3 and 2 owned, adding 5 stores 3 and returns 1; adding -5 stores 0 and
// returns -2.
int Item::AddToOwnedCount(int id, ItemType itemType, int howMuch) {
  if (id < 0) return 0;
  // The lambda names T because it needs the type to create a missing record.
  return WithShelf<int>(itemType, [&]<class T>(const Shelf<T>& shelf) {
    auto owned = shelf.owned.Find(id);
    // A first change creates the record, even if the count then stays at 0.
    if (!owned) {
      owned = std::make_shared<OwnedItem<T>>(id, 0);
      shelf.ownedList.push_back(owned);
      shelf.owned.Add(id, owned);
    }
    // In 64 bits, so that the sum cannot overflow before it is clamped.
    const std::int64_t before = owned->count;
    owned->count = static_cast<int>(std::clamp<std::int64_t>(before + howMuch, 0, shelf.capacity));
    return static_cast<int>(owned->count - before);
  });
}

int Item::GetUsedSlotsCount(ItemType itemType) {
  return WithShelf<int>(itemType, [](const auto& shelf) {
    // Records stay when their count falls to 0, so the size of the list would be too high.
    return static_cast<int>(std::ranges::count_if(shelf.ownedList, [](const auto& owned) { return owned->count > 0; }));
  });
}

template <class T>
std::shared_ptr<T> Item::GetRandomItem(int maxUserOwnedMonsterLevel) {
  return GetRandomItem(maxUserOwnedMonsterLevel, ShelfOf<T>(AllPersistentInfo::instance()).catalogueList);
}

template <class T>
std::shared_ptr<T> Item::GetRandomItem(int maxUserOwnedMonsterLevel, const RecordList<T>& allItems_list) {
  return PickByWeight(allItems_list, [&](const T& item) {
    // Weight 0 keeps items above the level out of the pick.
    return item.availableFromLevel <= maxUserOwnedMonsterLevel ? item.rarity : 0;
  });
}

// Draws again until an item is new, so null can also come back by bad luck while a new item still
// exists.
template <class T>
std::shared_ptr<T> Item::GetNewRandomItem(const RecordList<T>& existingItems, int maxUserOwnedMonsterLevel) {
  for (int draw = 0; draw < kMaxDrawsForNewItem; ++draw) {
    auto item = GetRandomItem<T>(maxUserOwnedMonsterLevel);
    // Compares pointers, not ids: `existingItems` must hold the catalogue's own records, as a copy
    // would not be recognised.
    if (item && std::ranges::count(existingItems, item) == 0) return item;
  }
  return nullptr;
}

// The header only declares these templates, so other files depend on the instantiations here. A
// new kind of item needs a line below, a branch in ShelfOf and a case in WithShelf.
#define INSTANTIATE_FOR(T)                                                       \
  template std::shared_ptr<T> Item::GetItem<T>(int);                             \
  template std::shared_ptr<T> Item::GetRandomItem<T>(int);                       \
  template std::shared_ptr<T> Item::GetRandomItem<T>(int, const RecordList<T>&); \
  template std::shared_ptr<T> Item::GetNewRandomItem<T>(const RecordList<T>&, int);

INSTANTIATE_FOR(ItemIngredient)
INSTANTIATE_FOR(ItemCookie)
INSTANTIATE_FOR(ItemDrink)

}  // namespace fk
