/*
 * Turns the shops' JSON into product and purchase records, and a Google Play purchase back into
 * JSON for the Java side. All fields are read through one tolerant function that gives text for
 * any kind of value, and number fields are then parsed from that text. A damaged or partial answer
 * therefore gives records with empty or zero fields instead of an exception. The shops' own type
 * names are mapped to one common set of types.
 */
#include "store/billing/iap_records.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/text.h"

namespace fk::qrvPlugin::IAPs {
namespace {

using nlohmann::json;

// Makes one record per element, even for an element that is not an object, whose fields then stay
// empty. The list is thus as long as the array and keeps its order, which matters where purchases
// are paired with result codes by index.
template <class T>
std::vector<std::shared_ptr<T>> ListOf(const json& array) {
  std::vector<std::shared_ptr<T>> list;
  if (!array.is_array()) return list;
  for (const json& element : array) list.push_back(std::make_shared<T>(element));
  return list;
}

}  // namespace

std::string TextOf(const json& object, const char* key) {
  // The order of the checks matters: operator[] on a constant object must not be given a missing
  // key, so contains comes first. A null value counts as missing.
  if (!object.is_object() || !object.contains(key) || object[key].is_null()) return "";
  // A string is returned bare, since dump would put quotes around it. Other values are written out
  // as JSON: 1500 becomes "1500" and true becomes "true".
  return object[key].is_string() ? object[key].get<std::string>() : object[key].dump();
}

GooglePlayItem::GooglePlayItem(const json& product)
    : googlePlay_Sku(TextOf(product, "sku")),
      googlePlay_Type(TextOf(product, "type")),
      googlePlay_Price(TextOf(product, "price")),
      googlePlay_Title(TextOf(product, "title")),
      googlePlay_Description(TextOf(product, "description")),
      googlePlay_Json(TextOf(product, "json")) {}

std::vector<std::shared_ptr<GooglePlayItem>> GooglePlayItem::fromArrayList(const json& array) {
  return ListOf<GooglePlayItem>(array);
}

// The shop's one-time type does not say whether a product can be used up, so each such product
// counts as consumable.
IAPType GooglePlayItem::type() const {
  if (googlePlay_Type == ITEM_TYPE_INAPP) return IAPType::Consumable;
  return googlePlay_Type == ITEM_TYPE_SUBS ? IAPType::Subscription : IAPType::Unknown;
}

std::string GooglePlayItem::ToString() const {
  return fmt::format("<GooglePlayItem> type: {}, sku: {}, originalJson: {}", googlePlay_Type, googlePlay_Sku,
                     googlePlay_Json);
}

// The time needs 64 bits: milliseconds since 1970 are around 1700000000000, far beyond the
// 2147483647 that an int commonly holds. A number that is missing or unreadable becomes 0 and
// cannot be told from a real 0.
GooglePlayPurchase::GooglePlayPurchase(const json& purchase)
    : googlePlay_ItemType(TextOf(purchase, "itemType")),
      googlePlay_OrderId(TextOf(purchase, "orderId")),
      googlePlay_PackageName(TextOf(purchase, "packageName")),
      googlePlay_Sku(TextOf(purchase, "sku")),
      googlePlay_PurchaseTime(ParseNumber<std::int64_t>(TextOf(purchase, "purchaseTime")).value_or(0)),
      googlePlay_PurchaseState(ParseNumber<int>(TextOf(purchase, "purchaseState")).value_or(0)),
      googlePlay_DeveloperPayload(TextOf(purchase, "developerPayload")),
      googlePlay_Token(TextOf(purchase, "token")),
      googlePlay_OriginalJson(TextOf(purchase, "originalJson")),
      googlePlay_Signature(TextOf(purchase, "signature")) {}

std::vector<std::shared_ptr<GooglePlayPurchase>> GooglePlayPurchase::fromArrayList(const json& array) {
  return ListOf<GooglePlayPurchase>(array);
}

std::string GooglePlayPurchase::ToJson() const {
  // Uses the same keys that the constructor reads, so a purchase survives the trip out and back.
  // The two numbers go out as strings, which the constructor reads just as well as plain numbers.
  // The original JSON stays a string inside the new one, so its text is not rearranged and still
  // fits its signature.
  return json{{"itemType", googlePlay_ItemType},
              {"orderId", googlePlay_OrderId},
              {"packageName", googlePlay_PackageName},
              {"sku", googlePlay_Sku},
              {"purchaseTime", std::to_string(googlePlay_PurchaseTime)},
              {"purchaseState", std::to_string(googlePlay_PurchaseState)},
              {"developerPayload", googlePlay_DeveloperPayload},
              {"token", googlePlay_Token},
              {"originalJson", googlePlay_OriginalJson},
              {"signature", googlePlay_Signature}}
      .dump();
}

std::string GooglePlayPurchase::ToString() const {
  return fmt::format("<GooglePlayPurchase> type: {}, sku: {}, originalJson: {}", googlePlay_ItemType, googlePlay_Sku,
                     googlePlay_OriginalJson);
}

// The type comes from the caller, because it is not read from the product's JSON. An amount that
// cannot be read becomes 0.
AppleStoreItem::AppleStoreItem(const json& product, IAPType type)
    : apple_id(TextOf(product, "productIdentifier")),
      apple_title(TextOf(product, "title")),
      apple_description(TextOf(product, "description")),
      apple_price(TextOf(product, "price")),
      apple_currency(TextOf(product, "currency")),
      apple_currency_amount(ParseNumber<int>(TextOf(product, "amount")).value_or(0)),
      apple_type(type) {}

std::string AppleStoreItem::ToString() const {
  return fmt::format("<AppleStoreItem> id: {}, title: {}, description: {}, price: {}", apple_id, apple_title,
                     apple_description, apple_price);
}

AmazonIAPItem::AmazonIAPItem(const json& product)
    : amazon_sku(TextOf(product, "sku")),
      amazon_type(TextOf(product, "type")),
      amazon_title(TextOf(product, "title")),
      amazon_description(TextOf(product, "description")),
      amazon_price(TextOf(product, "price")),
      amazon_iconUrl(TextOf(product, "smallIconUrl")) {}

std::vector<std::shared_ptr<AmazonIAPItem>> AmazonIAPItem::fromArrayList(const json& array) {
  return ListOf<AmazonIAPItem>(array);
}

// The names must match exactly, capitals included: "ENTITLED" gives Durable, while "entitled" or
// an empty type gives Unknown.
IAPType AmazonIAPItem::type() const {
  if (amazon_type == "CONSUMABLE") return IAPType::Consumable;
  if (amazon_type == "ENTITLED") return IAPType::Durable;
  return amazon_type == "SUBSCRIPTION" ? IAPType::Subscription : IAPType::Unknown;
}

// Shows all fields but the icon's address.
std::string AmazonIAPItem::ToString() const {
  return fmt::format("<AmazonItem> type: {}, sku: {}, price: {}, title: {}, description: {}", amazon_type, amazon_sku,
                     amazon_price, amazon_title, amazon_description);
}

}  // namespace fk::qrvPlugin::IAPs
