#pragma once

#include <memory>
#include <string>

#include "store/store_goods.h"
#include "store/store_offers_list_type.h"

namespace fk {

enum class StoreOfferBackgroundColor { Green = 1, Red = 2, Pink = 3 };

// Goods for a price, or one day's reward.
class StoreOffer {
 public:
  // Whether the store shows it, and whether it can be bought at this moment.
  bool IsAvailable() const;
  bool IsEnabled() const;
  bool IsAtLimit() const;
  // "slots full" or "stack full" while its goods would not arrive whole, else empty. Such an offer is shown, dimmed
  // with the reason, and not sold.
  std::string WhyGoodsDoNotFit() const;

  // An empty text hides its sticker.
  std::string cornerText() const { return TextByLanguage(cornerTexts); }
  std::string stickerText() const { return TextByLanguage(stickerTexts); }

  void MapJson(JsonMapper& json);

  int id = 0;
  std::string analyticsName;
  std::string icon;
  StoreOfferBackgroundColor backgroundColor{};
  LocalizedTexts cornerTexts;
  LocalizedTexts stickerTexts;
  int maxPurchases = 0;                           // For each player. Negative: no limit.
  std::shared_ptr<StoreGoodsBase> getStoreGoods;  // What the player receives.
  std::shared_ptr<StoreGoodsBase> forStoreGoods;  // The price; a daily reward needs none.
};

// One tab of the store, or one cycle of daily rewards.
class StoreOffersList {
 public:
  std::string caption() const { return TextByLanguage(captions); }

  void MapJson(JsonMapper& json);

  StoreOffersListType offersListType{};
  LocalizedTexts captions;
  RecordList<StoreOffer> items;
};

}  // namespace fk
