/*
 * Gives items, owned items and priced services their texts and JSON forms. Item handles the shared
 * part; cookies and drinks add their own fields after it and their own line below the catalogue's
 * description. OwnedItem pairs an id with a cached catalogue record.
 */
#include "records/item.h"

#include "engine/json.h"
#include "fight/castable_description.h"
#include "protocol/hash_text.h"
#include "records/analytics_name.h"
#include "ui/translation_manager.h"

namespace fk {

const std::string& Item::analyticsName() const {
  if (analyticsName_.empty()) analyticsName_ = AnalyticsName(id, names);
  return analyticsName_;
}

std::string Item::DescriptionAbove(const std::string& line) const {
  // Qualified to avoid the virtual call: description() of a cookie or drink calls this method, and
  // would recurse without end.
  const std::string own = Item::description();
  return own.empty() ? line : own + '\n' + line;
}

std::string Item::ToString() const {
  // HashText has no rule for doubles, so prices go in as text: 2.5 as "2.50".
  return protocol::HashText(id, protocol::PriceText(priceCurrency1), protocol::PriceText(priceCurrency2), rarity);
}

void Item::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, names, descriptions, id, icon, priceCurrency1, priceCurrency2, rarity, availableFromLevel);
}

std::string ItemCookie::description() const { return DescriptionAbove(CastableDescription::GetDescription(*this)); }

void ItemCookie::MapJson(JsonMapper& json) {
  Item::MapJson(json);
  MapCastableJson(json);
}

std::string ItemDrink::description() const {
  return DescriptionAbove(Translate(type == DrinkType::BoostOverTime ? "DRINK_TYPE_DESCRIPTION_OVER_TIME"
                                                                     : "DRINK_TYPE_DESCRIPTION_ONE_TIME"));
}

void ItemDrink::MapJson(JsonMapper& json) {
  Item::MapJson(json);
  JSON_MEMBERS(json, type, paramDouble, paramInt);
}

template <class T>
void OwnedItem<T>::SetItemId(int id) {
  itemId_ = id;
  baseItem_ = Item::GetItem<T>(id);
}

template <class T>
const std::shared_ptr<T>& OwnedItem<T>::baseItem() const {
  // The id may have been set before the player data was ready. A record once found is kept; after
  // null, each call looks again.
  if (!baseItem_) baseItem_ = Item::GetItem<T>(itemId_);
  return baseItem_;
}

template <class T>
std::string OwnedItem<T>::ToString() const {
  return protocol::HashText(itemId_, count);
}

template <class T>
void OwnedItem<T>::MapJson(JsonMapper& json) {
  // Uses the setter, so that a cached record of the previous id is replaced.
  json.Property("itemId", *this, &OwnedItem::itemId, &OwnedItem::SetItemId);
  JSON_MEMBERS(json, count);
}

// The member bodies are in this file, so other files can link only the kinds instantiated here.
template class OwnedItem<ItemIngredient>;
template class OwnedItem<ItemCookie>;
template class OwnedItem<ItemDrink>;

// These prices are integers and are hashed without decimals.
std::string OtherItem::ToString() const { return protocol::HashText(id, priceCurrency1, priceCurrency2); }

void OtherItem::MapJson(JsonMapper& json) { JSON_MEMBERS(json, id, name, priceCurrency1, priceCurrency2); }

}  // namespace fk
