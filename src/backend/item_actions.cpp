// Finding and using items, and buying slots for the boxes that hold them.
#include <fmt/format.h>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "exploration/geofence_manager.h"
#include "platform/analytics.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using namespace ActionSteps;

// Also the divisor that turns a slot count into an index in the price list.
constexpr int kSlotsPerPurchase = 2;
// For so long after its end, a healing drink may still have left health to settle.
constexpr int kHealingAftermathHours = 2;

// One use of an item, from the tap to the backend's answer.
class ItemUse {
 public:
  ItemUse(int itemId, ItemType itemType, int buyForCurrency, BackendCalls::OnResult onResult, Action onUpdateVisuals)
      : itemId_(itemId),
        itemType_(itemType),
        buyForCurrency_(buyForCurrency),
        onResult_(std::move(onResult)),
        onUpdateVisuals_(std::move(onUpdateVisuals)) {}

  void Send();

 private:
  // These give the word that stops the use, or an empty one.
  std::string CheckPurchase(const Item& item);
  std::string AimAtSelectedMonster();

  void PrepareBoost() const;
  const char* SoundName() const;
  void OnAnswer(const CurrenciesWithMessage& answer) const;
  void Record() const;
  void TakeEffect() const;

  int itemId_;
  ItemType itemType_;
  int buyForCurrency_;
  BackendCalls::OnResult onResult_;
  Action onUpdateVisuals_;

  // Send copies these from the catalogue, so that the answer can be handled without another
  // lookup.
  std::string analyticsName_;
  std::optional<DrinkType> drinkType_;
  int boostSeconds_ = 0;
  // Filled for a health drink alone; its presence is what makes TakeEffect heal a monster.
  BackendAPI::MonsterData monsterData_;
  // Nothing for an owned item. The backend does the charging.
  Money price_;
  // Stays 0 for an item bought on the spot, which a refusal therefore does not give back.
  int itemsSubtracted_ = 0;
};

// The kind is checked first, because the lookup goes by id alone.
std::shared_ptr<ItemDrink> FindDrink(int itemId, ItemType itemType) {
  return itemType == ItemType::Drink ? Item::GetItem<ItemDrink>(itemId) : nullptr;
}

bool HealsOverTime(int drinkId) {
  return drinkId == DrinkIDs::HealOverTimeSmall || drinkId == DrinkIDs::HealOverTimeLarge;
}

// Looks for reasons to stop before it takes the item. PrepareBoost comes after the last of them,
// because its effects stay even if the backend refuses.
void ItemUse::Send() {
  const auto item = Item::GetItem(itemId_, itemType_);
  if (!item) return onResult_(ResultWord::kError);
  analyticsName_ = item->analyticsName();
  if (const auto drink = FindDrink(itemId_, itemType_)) {
    drinkType_ = drink->type;
    boostSeconds_ = drink->paramInt;
  }

  const bool isOwned = item->GetOwnedItemCount() > 0;
  std::string obstacle = isOwned ? "" : CheckPurchase(*item);
  if (obstacle.empty() && drinkType_ == DrinkType::HealthRestore) obstacle = AimAtSelectedMonster();
  if (!obstacle.empty()) return onResult_(obstacle);
  if (drinkType_ == DrinkType::BoostOverTime) PrepareBoost();

  if (isOwned) {
    // AddToOwnedCount gives the change made, -1 here, so the member becomes 1.
    itemsSubtracted_ = -item->AddToOwnedCount(-1);
    onUpdateVisuals_();
  }
  AudioManager::instance().PlaySound(SoundName());
  // The callback keeps a copy of the whole use, because this object may be gone by then. The copy
  // must be made after the fields above are set, or the answer would find no price and nothing to
  // give back.
  BackendAPI::instance().UseConsumableItem(
      itemId_, static_cast<int>(itemType_), buyForCurrency_, monsterData_,
      [use = *this](const std::shared_ptr<CurrenciesWithMessage>& answer) { use.OnAnswer(*answer); });
}

// Any other currency number means that the caller offers no purchase; then the word is given
// without a dialog.
std::string ItemUse::CheckPurchase(const Item& item) {
  if (buyForCurrency_ != Money::kCoins && buyForCurrency_ != Money::kMutagens) return ResultWord::kNotEnoughItems;
  const double price = buyForCurrency_ == Money::kCoins ? item.priceCurrency1 : item.priceCurrency2;
  price_ = Money::In(buyForCurrency_, protocol::RoundPriceUp(price));
  const std::string shortfall = Shortfall(AllPersistentInfo::instance(), price_);
  ShowNotEnoughDialogFor(shortfall);
  return shortfall;
}

std::string ItemUse::AimAtSelectedMonster() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const int selected = store.currentUserMonster;
  if (selected < 0 || selected >= std::ssize(store.userOwnedMonsters_list)) return ResultWord::kError;

  OwnedMonster& monster = *store.userOwnedMonsters_list[selected];
  // Brings the health up to date first, so that a monster that has regenerated in the meantime is
  // not given a drink it does not need.
  monster.HealthRegen(false);
  if (monster.currentHealth >= monster.maxHealth()) {
    DialogsManager::instance().ShowDialog(Notice("fullHealth", Translate("DIALOG_INFO_HEALTH_FULL_TITLE"),
                                                 Translate("DIALOG_INFO_HEALTH_FULL_SUBTITLE")));
    return ResultWord::kAlreadyFullHealth;
  }
  // The same id and time go to the backend and, after its agreement, into the store by TakeEffect.
  monsterData_.emplace(monster.monsterId(), WallClock::UtcNow().ticks);
  return {};
}

// None of this is undone by a refusal.
void ItemUse::PrepareBoost() const {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  const UserInfo& player = *store.userInfo;
  // activeDrinkTimestamp is the end of the drink. One that ended at 12:00 still counts at 13:30,
  // because 12:00 is after 11:30, but no longer at 14:30.
  const bool replacesHealing =
      HealsOverTime(player.activeDrinkId) &&
      player.activeDrinkTimestamp > WallClock::UtcNow().AddHours(-kHealingAftermathHours).ticks;
  // The rate of healing is about to change, so what was earned at the old one is settled first.
  if (HealsOverTime(itemId_) || replacesHealing) {
    for (const auto& monster : store.userOwnedMonsters_list) monster->HealthRegen(true);
  }
  // Places and geofences go together, so that no geofence stays behind for a place that has been
  // dropped.
  if (itemId_ == DrinkIDs::ScanImprovement) {
    store.allGeneratedPlaces.clear();
    GeofenceManager::instance().ClearRandomGeofences();
  }
}

const char* ItemUse::SoundName() const {
  if (!drinkType_) return "CookieUse";
  return drinkType_ == DrinkType::OpenChest ? "DrinkUseAcid" : "DrinkUse";
}

void ItemUse::OnAnswer(const CurrenciesWithMessage& answer) const {
  // A bought item is not charged in advance, so the totals adopted here are what changes the
  // balance, and a refusal has no money to return.
  AdoptTotals(AllPersistentInfo::instance(), answer);
  const std::string result = ResultOf(answer.message);
  if (result.empty()) {
    Record();
    TakeEffect();
  } else if (itemsSubtracted_ > 0) {
    Item::AddToOwnedCount(itemId_, itemType_, itemsSubtracted_);
    onUpdateVisuals_();
  }
  ShowNotEnoughDialogFor(result);
  onResult_(result);
}

void ItemUse::Record() const {
  const std::string_view kind = ItemTypeName(itemType_);
  const char* source = price_.coins > 0 ? "BoughtCoins" : price_.mutagens > 0 ? "BoughtMutagens" : "Owned";
  RecordSpending(price_, "Item", fmt::format("UseWithBuy{}", kind));
  Analytics::DesignEvent(fmt::format("Items:{}:Use:{}:{}", kind, analyticsName_, source));
}

// Runs once the backend has agreed; until then an owned item is missing from the count without
// having worked.
void ItemUse::TakeEffect() const {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (monsterData_) {
    const auto [monsterId, time] = monsterData_->items;
    // The monster may have left the list while the call was out.
    if (const auto monster = store.userOwnedMonsters.Find(monsterId)) {
      monster->currentHealth = monster->maxHealth();
      monster->SetCurrentHealthSetTime({time});
    }
    onUpdateVisuals_();
  } else if (drinkType_ == DrinkType::BoostOverTime) {
    store.userInfo->activeDrinkId = itemId_;
    // The boost begins with the answer, not with the tap: 600 seconds agreed at 12:00 end at 12:10
    // on the backend's clock.
    store.userInfo->activeDrinkTimestamp = TimeDelta::ServerNow() + boostSeconds_ * kTicksPerSecond;
    onUpdateVisuals_();
  }
}

// Of the next pair of slots. None when the price list has no more.
std::optional<Money> BoxSlotPrice(const AllPersistentInfo& store, ItemBoxType box, int slots) {
  const auto& prices = box == ItemBoxType::CookieBox ? store.cookieSlotPrices : store.drinkSlotPrices;
  // 6 slots give index 3, and after the purchase 8 slots give index 4.
  const int index = slots / kSlotsPerPurchase;
  if (!prices || index < 0 || index >= std::ssize(*prices)) return std::nullopt;
  return Money{(*prices)[index]->currency1, (*prices)[index]->currency2};
}

// Gives a reference into the store, so that the caller can raise and lower the count through it.
int& BoxSlots(AllPersistentInfo& store, ItemBoxType box) {
  return box == ItemBoxType::CookieBox ? store.userInfo->cookieSlots : store.userInfo->drinkSlots;
}

}  // namespace

void BackendCalls::AddConsumableItems(const std::vector<ItemAmount>& items, OnResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);

  BackendAPI::ConsumableItems request;
  request.items.emplace();
  std::vector<ItemAmount> added;
  for (const auto& [itemId, itemType, count] : items) {
    // The request names the full count, while `added` holds what fitted: of 3 found with room for
    // 2, a refusal takes back 2.
    request.items->emplace_back(itemId, static_cast<int>(itemType), count);
    const int applied = Item::AddToOwnedCount(itemId, itemType, count);
    if (applied > 0) added.push_back({itemId, itemType, applied});
  }
  BackendAPI::instance().AddConsumableItems(request, [=](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    if (!result.empty()) TakeBackItems(added);
    onResult(result);
  });
}

void BackendCalls::UseConsumableItem(int itemId, ItemType itemType, int buyForCurrency, OnResult onResult,
                                     Action onUpdateVisuals) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  ItemUse use(itemId, itemType, buyForCurrency, onResult, std::move(onUpdateVisuals));

  const auto drink = FindDrink(itemId, itemType);
  // The end of the running boost decides, not which drink it is, so a second one of the same kind
  // asks as well.
  const bool replacesBoost = drink && drink->type == DrinkType::BoostOverTime &&
                             TimeDelta::ServerNow() < AllPersistentInfo::instance().userInfo->activeDrinkTimestamp;
  if (!replacesBoost) return use.Send();

  DialogsManager::Message question = Notice("warning", Translate("DIALOG_SOME_DRINK_ALREADY_ACTIVE_TITLE"),
                                            Translate("DIALOG_SOME_DRINK_ALREADY_ACTIVE_SUBTITLE"));
  question.cancelButtonText = Translate("NO");
  question.onCancel = [onResult] {
    onResult(ResultWord::kOtherDrinkActive);
    return true;
  };
  question.actionButtonText = Translate("YES");
  // Mutable, because Send fills in the fields of the captured copy.
  question.onAction = [use]() mutable {
    use.Send();
    return true;
  };
  DialogsManager::instance().ShowDialog(question);
}

void BackendCalls::BuyInventorySlot(ItemBoxType itemBox, OnResult onResult, Action onUpdateVisuals) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Priced before the count goes up, since the price depends on the present number of slots.
  const std::optional<Money> price = BoxSlotPrice(store, itemBox, BoxSlots(store, itemBox));
  if (!price) return onResult(ResultWord::kNotAvailable);
  if (const std::string shortfall = Shortfall(store, *price); !shortfall.empty()) {
    ShowNotEnoughDialogFor(shortfall);
    return onResult(shortfall);
  }

  AddMoney(store, -*price);
  const int newSlots = BoxSlots(store, itemBox) += kSlotsPerPurchase;
  onUpdateVisuals();

  const auto onAnswer = [=, &store](const std::shared_ptr<CurrenciesWithMessage>& answer) {
    const bool hasTotals = AdoptTotals(store, *answer);
    const std::string result = ResultOf(answer->message);
    if (result.empty()) {
      RecordSpending(*price, "Store", ItemBoxName(itemBox));
      Analytics::DesignEvent(fmt::format("Resource:{}Slots:Add:{:02}", ItemBoxName(itemBox), newSlots));
    } else {
      // The backend's totals already leave out the refused charge, so it is returned here just
      // when none came.
      if (!hasTotals) AddMoney(store, *price);
      // Subtracts the pair instead of restoring the old number, so that another purchase made in
      // between keeps its slots.
      BoxSlots(store, itemBox) -= kSlotsPerPurchase;
      onUpdateVisuals();
      ShowNotEnoughDialogFor(result);
    }
    onResult(result);
  };
  BackendAPI::instance().BuyItem({"inventorySlot", static_cast<int>(itemBox), 1}, {&store, onAnswer});
}

}  // namespace fk
