/*
 * Decides whether an offer is shown, can be bought now, has reached its purchase limit or lacks
 * room for its goods, and maps offers and their lists to JSON.
 */
#include "store/store_offer.h"

#include "backend/backend_calls.h"
#include "records/serialization_helper.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "store/ads_manager.h"

namespace fk {

bool StoreOffer::IsAvailable() const {
  const auto* product = dynamic_cast<const StoreGoodsIAP*>(forStoreGoods.get());
  // A real-money offer stays hidden until billing has linked its product, as there is no price to
  // show before that.
  if ((product && !product->nativeItem) || IsAtLimit()) return false;
  return !dynamic_cast<StoreGoodsRewardedAd*>(forStoreGoods.get()) ||
         AdsManager::instance().Available(AdsManager::AdType::Rewarded);
}

bool StoreOffer::IsEnabled() const {
  // Only a rewarded ad can make an offer wait: it may be available, and so shown, before a video
  // is ready.
  return !dynamic_cast<StoreGoodsRewardedAd*>(forStoreGoods.get()) ||
         AdsManager::instance().IsReady(AdsManager::AdType::Rewarded);
}

bool StoreOffer::IsAtLimit() const {
  const std::map<int, int>& counts = AllPersistentInfo::instance().userInfo->storeOffers_maxPurchases;
  // An id without a count means no purchases yet. With a limit of 3, a count of 2 still allows one
  // more; a limit of 0 is reached from the start.
  return maxPurchases >= 0 && (counts.contains(id) ? counts.at(id) : 0) >= maxPurchases;
}

std::string StoreOffer::WhyGoodsDoNotFit() const {
  return getStoreGoods ? BackendCalls::WhyStoreGoodsDoNotFit(*getStoreGoods) : "";
}

void StoreOffer::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, analyticsName, icon, backgroundColor, cornerTexts, stickerTexts, maxPurchases);
  SerializationHelper::MapTyped(json, "getStoreGoods", getStoreGoods);
  SerializationHelper::MapTyped(json, "forStoreGoods", forStoreGoods);
}

void StoreOffersList::MapJson(JsonMapper& json) { JSON_MEMBERS(json, offersListType, captions, items); }

}  // namespace fk
