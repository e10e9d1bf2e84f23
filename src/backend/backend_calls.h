#pragma once

#include <map>
#include <optional>
#include <string>
#include <utility>

#include "backend/payloads.h"
#include "engine/delegate.h"
#include "records/item_types.h"

namespace fk {

class StoreGoodsBase;

// The player's actions that change data on the backend and mirror the change in the store. It holds nothing itself.
class BackendCalls : public Object {
 public:
  // Gets the result word: "ok", "no internet", or the backend's reason for refusing. May be empty.
  using OnResult = Delegate<void(const std::string&)>;

  static BackendCalls& instance();

  // Merges the backend's copy of the account into the store (state/). For an answer that cannot be used it changes
  // nothing, calls AllPersistentInfo::HandleTotalFail and gives false; the caller must then neither go on nor save.
  bool Callback_GetUserInfo_initial(const UserDataResponse& response);

  void UpdateUserData(const UserDataChange& userDataToChange, OnResult onResult = nullptr);
  // By catalogue id, with the three starters first.
  void SortUserOwnedMonstersList();

  // Store goods (store/). Currencies are not granted but taken off `totalPrice`, which the caller then charges, and
  // the items really added are counted by id and kind. Both are made when they are first needed.
  using CraftingItemAmounts = std::map<std::pair<int, ItemType>, int>;
  void AddStoreGoodsLocally(const StoreGoodsBase& storeGoods, std::optional<UserCurrencies>& totalPrice,
                            std::optional<CraftingItemAmounts>& craftingItemPrevAmounts, int forDebug_storeOfferId);
  void AddStoreGoodsToAnalytics(const StoreGoodsBase& storeGoods, const std::string& analyticsItemType,
                                const std::string& analyticsItemName);
};

}  // namespace fk
