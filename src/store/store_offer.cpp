#include "store/store_offer.h"

#include "records/serialization_helper.h"

namespace fk {

void StoreOffer::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, id, analyticsName, icon, backgroundColor, cornerTexts, stickerTexts, maxPurchases);
  SerializationHelper::MapTyped(json, "getStoreGoods", getStoreGoods);
  SerializationHelper::MapTyped(json, "forStoreGoods", forStoreGoods);
}

void StoreOffersList::MapJson(JsonMapper& json) { JSON_MEMBERS(json, offersListType, captions, items); }

}  // namespace fk
