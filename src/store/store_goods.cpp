#include "store/store_goods.h"

#include "records/serialization_helper.h"

namespace fk {

void RegisterRecordTypes(RecordTypes<StoreGoodsBase>& types) {
  types.Add<StoreGoodsCurrency1>("PersistentDataStructures.StoreGoodsCurrency1");
  types.Add<StoreGoodsCurrency2>("PersistentDataStructures.StoreGoodsCurrency2");
  types.Add<StoreGoodsMonsterSlot>("PersistentDataStructures.StoreGoodsMonsterSlot");
  types.Add<StoreGoodsCraftingItem>("PersistentDataStructures.StoreGoodsCraftingItem");
  types.Add<StoreGoodsPack>("PersistentDataStructures.StoreGoodsPack");
  types.Add<StoreGoodsIAP>("PersistentDataStructures.StoreGoodsIAP");
  types.Add<StoreGoodsRewardedAd>("PersistentDataStructures.StoreGoodsRewardedAd");
}

void StoreGoodsBase::MapJson(JsonMapper& json) {
  json.Property("amount", *this, &StoreGoodsBase::amount, &StoreGoodsBase::SetAmount);
}

void StoreGoodsCraftingItem::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, itemId, itemType);
}

void StoreGoodsPack::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, captions);
  SerializationHelper::MapTyped(json, "listOfItems", listOfItems);
}

void StoreGoodsIAP::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, productId, basePriceUSD);
}

}  // namespace fk
