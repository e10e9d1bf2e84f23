/*
 * Gives each kind of goods its caption, its type name and its JSON form. The same classes serve as
 * goods and as prices, so the captions made here label both what an offer gives and what it costs.
 * A caption is either plain text or a line with icon tokens, as the noIcons flag asks, and a pack
 * builds its own from those of its items. The registered names tell the kinds apart in records,
 * and typeName reads them back from the same registry.
 */
#include "store/store_goods.h"

#include "platform/settings.h"
#include "records/item.h"
#include "records/serialization_helper.h"
#include "store/billing/iap_records.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {

// The strings are data: renaming one breaks the match with records that carry the old name.
void RegisterRecordTypes(RecordTypes<StoreGoodsBase>& types) {
  types.Add<StoreGoodsCurrency1>("PersistentDataStructures.StoreGoodsCurrency1");
  types.Add<StoreGoodsCurrency2>("PersistentDataStructures.StoreGoodsCurrency2");
  types.Add<StoreGoodsMonsterSlot>("PersistentDataStructures.StoreGoodsMonsterSlot");
  types.Add<StoreGoodsCraftingItem>("PersistentDataStructures.StoreGoodsCraftingItem");
  types.Add<StoreGoodsPack>("PersistentDataStructures.StoreGoodsPack");
  types.Add<StoreGoodsIAP>("PersistentDataStructures.StoreGoodsIAP");
  // This name comes from the settings, so they must hold it before the registration runs.
  types.Add<StoreGoodsRewardedAd>(Singleton<Settings>().rewardedAdTypeName);
  types.skipsUnknownTypes = true;
}

namespace {

// Plain text is a translated phrase with the amount in it; otherwise the token goes straight
// before the number, so 50 coins become "$s$50" before Adjusted handles the line.
std::string CurrencyCaption(int amount, bool noIcons, std::string_view plainId, std::string_view iconToken) {
  return noIcons ? Translate(plainId, amount)
                 : TranslationManager::instance().Adjusted(fmt::format("{}{}", iconToken, amount));
}

}  // namespace

std::string StoreGoodsCurrency1::GetCaption(const std::string&, bool noIcons) const {
  return CurrencyCaption(amount(), noIcons, "X_COINS", "$s$");
}

std::string StoreGoodsCurrency2::GetCaption(const std::string&, bool noIcons) const {
  return CurrencyCaption(amount(), noIcons, "X_MUTAGENS", "$h$");
}

std::string StoreGoodsMonsterSlot::GetCaption(const std::string&, bool noIcons) const {
  return Translate(noIcons ? "X_SLOTS" : "BUY_MONSTER_SLOT_COUNT", amount());
}

std::string StoreGoodsCraftingItem::GetCaption(const std::string&, bool noIcons) const {
  const std::shared_ptr<Item> item = Item::GetItem(itemId, itemType);
  // An id that matches no item gives an empty caption.
  if (!item) return "";
  return noIcons ? fmt::format("{} ({})", item->name(), amount())
                 : fmt::format("{}<img>{}</img>", amount(), VisualItemsLoader::GetItemIconResourcePath(*item));
}

std::string StoreGoodsPack::GetCaption(const std::string& itemSeparator, bool noIcons) const {
  // Captions of the pack's own replace the list of its items.
  if (!captions.empty()) return TextByLanguage(captions);
  std::string joined;
  for (const auto& item : listOfItems)
    joined += (joined.empty() ? "" : itemSeparator) + item->GetCaption(_itemSeparator, noIcons);
  return joined;
}

// The text is the shop's own price; basePriceUSD does not stand in for it while the product is not
// linked.
std::string StoreGoodsIAP::GetCaption(const std::string&, bool) const { return nativeItem ? nativeItem->price() : ""; }

std::string StoreGoodsRewardedAd::GetCaption(const std::string&, bool noIcons) const {
  return noIcons ? "video" : "<img>Icons/watchVideo</img>";
}

std::string StoreGoodsBase::typeName() const { return Singleton<RecordTypes<StoreGoodsBase>>().Wrap(*this).type; }

const char* StoreGoodsBase::resourceName() const {
  if (Is<StoreGoodsCurrency1>()) return "Coins";
  if (Is<StoreGoodsCurrency2>()) return "Mutagens";
  // The null makes AddStoreGoodsToAnalytics go on to look for a crafting item.
  return Is<StoreGoodsMonsterSlot>() ? "MonsterSlots" : nullptr;
}

void StoreGoodsBase::MapJson(JsonMapper& json) {
  // amount() is virtual, so packs, real-money prices and rewarded ads give 1 here, whatever was
  // set.
  json.Property("amount", *this, &StoreGoodsBase::amount, &StoreGoodsBase::SetAmount);
}

void StoreGoodsCraftingItem::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, itemId, itemType);
}

void StoreGoodsPack::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, captions);
  // The items are of different kinds, so each is mapped together with its type name.
  SerializationHelper::MapTyped(json, "listOfItems", listOfItems);
}

void StoreGoodsIAP::MapJson(JsonMapper& json) {
  StoreGoodsBase::MapJson(json);
  JSON_MEMBERS(json, productId, basePriceUSD);
}

}  // namespace fk
