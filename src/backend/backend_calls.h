#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "backend/payloads.h"
#include "backend/result_word.h"
#include "engine/delegate.h"
#include "records/item_types.h"

namespace fk {

class Item;
class StoreGoodsBase;
class StoreOffer;
namespace qrvPlugin::IAPs {
class IAPPurchasedItem;
}

// The player's actions that change data on the backend and mirror the change in the store; those about money, monsters
// and the map are AllPersistentInfo's. It holds nothing itself. Unless said otherwise, an action
//  - needs the connection: without it, it shows the no-internet dialog, reports kNoInternet and is never sent;
//  - shows its effect in the store at once, and takes it back if the backend refuses;
//  - opens the not-enough dialog itself;
//  - never calls back if its call is given up or is answered with an order to reload.
// Every callback may be empty.
class BackendCalls : public Object {
 public:
  // Gets the result word: empty for success, else one of ResultWord or the backend's reason for refusing.
  using OnResult = Delegate<void(const std::string&)>;

  static BackendCalls& instance();

  // The account.
  // Merges the backend's copy of the account into the store (state/). For an answer that cannot be used it changes
  // nothing, calls AllPersistentInfo::HandleTotalFail and gives false; the caller must then neither go on nor save.
  bool Callback_GetUserInfo_initial(const UserDataResponse& response);
  // The store changes only once the backend has agreed.
  void UpdateUserData(const UserDataChange& userDataToChange, OnResult onResult = {});
  // Sends the store's finished tutorial chapters, now or as soon as it can, whatever the connection: a chapter is over
  // for the player the moment it ends, so it cannot wait for the player to try again. Chapters are only ever added.
  void SendTutorialProgress();
  // Counts the fight. Its rewards are separate actions.
  void EndFight(bool playerWon, FightType fightType, OnResult onResult = {});
  // By catalogue id, with the three starters first.
  void SortUserOwnedMonstersList();

  // Sends the challenges' state, now or as soon as it can, whatever the connection: see ChallengeSync. `onDone` runs
  // when a request that carried it has been answered.
  void UpdateChallenges(Action onDone, bool needToUpdateRandomChallengeCountTimestamp);

  // Crafting. It asks before it buys missing inputs. `onUpdateVisuals` runs whenever the owned counts have changed.
  void CraftItemFromRecipe(const Recipe& recipe, Action onUpdateVisuals = {});
  // Without any check or question.
  void CraftItemFromRecipe_internal(const Recipe& recipe, bool buyRemaining, Action onUpdateVisuals);
  void ShowNoBoxSlotsDialog(ItemType itemType);
  void ShowMaxItemCountReachedDialog(const Item& item);

  // Items that the player has found. Full stacks cut them short; the boxes' slots are not checked.
  void AddConsumableItems(const std::vector<ItemAmount>& items, OnResult onResult = {});
  // Uses up an owned item, whatever `buyForCurrency` says. Without one, 1 buys it for coins and 2 for mutagens.
  // A health drink goes to the selected monster. `onUpdateVisuals` runs when counts, health or the boost have changed.
  void UseConsumableItem(int itemId, ItemType itemType, int buyForCurrency, OnResult onResult = {},
                         Action onUpdateVisuals = {});
  // Two more slots.
  void BuyInventorySlot(ItemBoxType itemBox, OnResult onResult = {}, Action onUpdateVisuals = {});

  // Buying (store/). `onResult` is not called when the player cancels the payment or skips the video; `onEnded` runs
  // in every case. A purchase that is given is one that was paid for already.
  void BuyStoreOffer(const std::shared_ptr<StoreOffer>& storeOffer, OnResult onResult,
                     const std::shared_ptr<qrvPlugin::IAPs::IAPPurchasedItem>& iapPurchasedItem = nullptr,
                     Action onEnded = {});
  // `proof` is the advert id or the purchase token.
  void BuyStoreOfferWithoutIAPAndAd(const std::shared_ptr<StoreOffer>& storeOffer, OnResult onResult,
                                    std::optional<std::string> proof);
  static void ShowPurchaseSuccessDialog();

  // Store goods (store/). Currencies are not granted but taken off `totalPrice`, which the caller then charges and
  // which is made when it is first needed. What is really added, the items by id and kind, is counted in `added`, and
  // taking the goods back takes exactly that.
  using CraftingItemAmounts = std::map<std::pair<int, ItemType>, int>;
  struct AddedGoods {
    CraftingItemAmounts items;
    int monsterSlots = 0;
  };
  void AddStoreGoodsLocally(const StoreGoodsBase& storeGoods, std::optional<UserCurrencies>& totalPrice,
                            AddedGoods& added, int forDebug_storeOfferId);
  void RemoveStoreGoodsLocally(const AddedGoods& added);
  // kSlotsFull or kStackFull for goods that AddStoreGoodsLocally would cut short, else empty: such an offer is not
  // sold, here or by the backend, which checks the same. kRoomKept for goods that fit only without those of paid
  // purchases still on their way.
  static std::string WhyStoreGoodsDoNotFit(const StoreGoodsBase& storeGoods);
  // Says why, for one of the three words.
  static void ShowNoRoomDialog(const std::string& word);
  void AddStoreGoodsToAnalytics(const StoreGoodsBase& storeGoods, const std::string& analyticsItemType,
                                const std::string& analyticsItemName);
};

}  // namespace fk
