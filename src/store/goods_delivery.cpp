// Granting store goods, taking them back, and reporting them.
#include "backend/action_steps.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/log.h"
#include "platform/analytics.h"
#include "protocol/formulas.h"
#include "records/item.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "store/paid_purchases.h"
#include "store/store_goods.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// The goods themselves or, for a pack, everything in it.
void ForEachItem(const StoreGoodsBase& goods, const std::function<void(const StoreGoodsBase&)>& visit) {
  // Recursion flattens packs inside packs, so visitors see single goods and not the pack itself.
  // An empty pack leads to no visit.
  const auto* pack = dynamic_cast<const StoreGoodsPack*>(&goods);
  if (!pack) return visit(goods);
  for (const auto& item : pack->listOfItems) ForEachItem(*item, visit);
}

}  // namespace

// Slots and items go into the player's data at once, while currencies are only gathered as a
// negative price in totalPrice. For a pack of 100 coins and 2 cookies, currency1 goes from 0 to
// -100 and added.items gets the cookies that were taken in. What ends up in added is what
// RemoveStoreGoodsLocally needs to undo the grant.
void BackendCalls::AddStoreGoodsLocally(const StoreGoodsBase& storeGoods, std::optional<UserCurrencies>& totalPrice,
                                        AddedGoods& added, int forDebug_storeOfferId) {
  // Created on the first currency met, so that goods without any leave an empty totalPrice empty
  // rather than turning it into a price of zero.
  const auto price = [&]() -> UserCurrencies& { return totalPrice ? *totalPrice : totalPrice.emplace(0, 0); };
  ForEachItem(storeGoods, [&](const StoreGoodsBase& goods) {
    if (goods.Is<StoreGoodsCurrency1>()) {
      price().currency1 -= goods.amount();
    } else if (goods.Is<StoreGoodsCurrency2>()) {
      price().currency2 -= goods.amount();
    } else if (goods.Is<StoreGoodsMonsterSlot>()) {
      // The count that was granted is recorded, not the amount asked for, so that an undo takes
      // back no more than was given. With zero granted, the carousel needs no update.
      const int slots = AllPersistentInfo::instance().userInfo->GrantMonsterSlots(goods.amount());
      if (slots == 0) return;
      added.monsterSlots += slots;
      ActionSteps::UpdateMonsterCarousel(-1);
    } else if (const auto* item = goods.Is<StoreGoodsCraftingItem>()) {
      const int count = Item::AddToOwnedCount(item->itemId, item->itemType, item->amount());
      // Summed, because a pack may hold the same item twice. A count of zero or less makes no
      // entry.
      if (count > 0) added.items[{item->itemId, item->itemType}] += count;
    } else {
      // Real-money and rewarded-ad prices end up here if they are used as goods. Nothing is
      // granted for them, and the rest of the pack still is.
      LogError("Bad storeGoods type: {}; forDebug_storeOfferId: {}", goods.typeName(), forDebug_storeOfferId);
    }
  });
}

namespace {

// What the goods would add: monster slots, and cookies and drinks by item. A pack may hold the same item twice.
struct Room {
  // Amounts accumulate over calls, which lets WhyStoreGoodsDoNotFit put the undelivered purchases
  // on top of the offer. Ingredients and currencies are left out, so they take no room.
  void Add(const StoreGoodsBase& storeGoods) {
    ForEachItem(storeGoods, [&](const StoreGoodsBase& goods) {
      // A negative amount counts as zero, or it would make room for the other goods.
      if (goods.Is<StoreGoodsMonsterSlot>()) slots += std::max(goods.amount(), 0);
      const auto* item = goods.Is<StoreGoodsCraftingItem>();
      if (item && item->itemType != ItemType::Ingredient) {
        stacked[{item->itemId, item->itemType}] += std::max(item->amount(), 0);
      }
    });
  }

  // Slots are checked before stacks, so when both are full the player is told about the slots.
  std::string WhyItDoesNotFit() const {
    if (slots > AllPersistentInfo::instance().userInfo->RoomForMonsterSlots()) return ResultWord::kSlotsFull;
    for (const auto& [item, count] : stacked) {
      // A stack that lands exactly on the capacity still fits.
      if (Item::GetOwnedItemCount(item.first, item.second) + count > AllPersistentInfo::maxCookieDrinkSlotsCapacity) {
        return ResultWord::kStackFull;
      }
    }
    return ResultWord::kSuccess;
  }

  // 64 bits wide, like the stacked counts, so that adding up several int amounts does not
  // overflow.
  std::int64_t slots = 0;
  std::map<std::pair<int, ItemType>, std::int64_t> stacked;
};

}  // namespace

// The offer is first tested alone, so that its own reason wins, and then together with the
// undelivered purchases. With room for 2 slots, an offer of 1 and a paid purchase of 2, the first
// test passes (1 of 2) and the second fails (3 of 2), which gives kRoomKept.
std::string BackendCalls::WhyStoreGoodsDoNotFit(const StoreGoodsBase& storeGoods) {
  Room room;
  room.Add(storeGoods);
  if (std::string word = room.WhyItDoesNotFit(); !word.empty()) return word;
  for (const auto& paid : GoodsOfUndeliveredPurchases()) {
    if (paid) room.Add(*paid);
  }
  return room.WhyItDoesNotFit().empty() ? ResultWord::kSuccess : ResultWord::kRoomKept;
}

void BackendCalls::ShowNoRoomDialog(const std::string& word) {
  std::string text;
  if (word == ResultWord::kSlotsFull) {
    text = Translate("DIALOG_NO_ROOM_SLOTS", protocol::kMaxMonsterSlots);
  } else if (word == ResultWord::kStackFull) {
    text = Translate("DIALOG_NO_ROOM_STACK", AllPersistentInfo::maxCookieDrinkSlotsCapacity);
  } else if (word == ResultWord::kRoomKept) {
    text = Translate("DIALOG_NO_ROOM_KEPT");
  } else {
    // Any other word, success included, shows no dialog.
    return;
  }
  // Two sentences, which want the room of the content rather than of the subheader.
  DialogsManager::Message message = ActionSteps::Notice("warning", Translate("DIALOG_NO_ROOM_TITLE"), "");
  message.contentRightText = std::move(text);
  DialogsManager::instance().ShowDialog(message);
}

// Works from the record that AddStoreGoodsLocally filled, not from the goods, because part of them
// may not have been taken in. Currencies need no undo here, since they were only added to the
// price.
void BackendCalls::RemoveStoreGoodsLocally(const AddedGoods& added) {
  for (const auto& [item, count] : added.items) Item::AddToOwnedCount(item.first, item.second, -count);
  if (added.monsterSlots == 0) return;
  AllPersistentInfo::instance().userInfo->AddMonsterSlots(-added.monsterSlots);
  ActionSteps::UpdateMonsterCarousel(-1);
}

// Coins, mutagens and slots send one event that carries the amount; crafting items send one event
// per unit, so 3 cookies make 3 events.
void BackendCalls::AddStoreGoodsToAnalytics(const StoreGoodsBase& storeGoods, const std::string& analyticsItemType,
                                            const std::string& analyticsItemName) {
  // Indexed by the numeric value of ItemType, so the order must follow that enum; at() throws for
  // a value past the last name.
  static constexpr std::array kItemTypeNames = {"", "Ingredient", "Cookie", "Drink"};
  ForEachItem(storeGoods, [&](const StoreGoodsBase& goods) {
    if (const char* resource = goods.resourceName()) {
      return Analytics::ResourceEvent(Analytics::Flow::Source, resource, goods.amount(), analyticsItemType,
                                      analyticsItemName);
    }
    const auto* crafting = goods.Is<StoreGoodsCraftingItem>();
    const std::shared_ptr<Item> item = crafting ? Item::GetItem(crafting->itemId, crafting->itemType) : nullptr;
    // A null item, from another kind of goods or an unknown id, ends the loop before its first
    // pass.
    for (int i = 0; item && i < goods.amount(); ++i) {
      Analytics::DesignEvent(fmt::format("Items:{}:Get:{}:{}", kItemTypeNames.at(static_cast<int>(item->itemType())),
                                         item->analyticsName(), analyticsItemType));
    }
  });
}

}  // namespace fk
