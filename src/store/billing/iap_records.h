// The products that a platform's shop sells, and the purchases that a player owns. They never change once made.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace fk::qrvPlugin::IAPs {

enum class IAPType { Unknown, Durable, Consumable, Subscription };
enum class PurchaseResult { Deferred = -3, InvalidProductId, Failed, Successful, AlreadyPurchased };
enum class RequestResult { Failed = -1, Successful };

class IAPItem {
 public:
  virtual ~IAPItem() = default;

  virtual std::string id() const = 0;
  virtual IAPType type() const = 0;
  virtual std::string title() const = 0;
  virtual std::string description() const = 0;
  // As the shop writes it for the player, with the currency.
  virtual std::string price() const = 0;
  virtual std::string iconUrl() const { return ""; }
  virtual std::string ToString() const = 0;
};

class IAPPurchasedItem {
 public:
  virtual ~IAPPurchasedItem() = default;

  virtual std::string ToJson() const = 0;
  // What proves the purchase to the backend. Never log it.
  virtual std::string receipt() const = 0;
};

// A member's text, also of a number; empty when it is missing, or when the value is no object.
std::string TextOf(const nlohmann::json& object, const char* key);

// Products and purchases are equal when their skus are. fromArrayList gives an empty list for what is no array.
class GooglePlayItem : public IAPItem {
 public:
  static constexpr char ITEM_TYPE_INAPP[] = "inapp";
  static constexpr char ITEM_TYPE_SUBS[] = "subs";

  explicit GooglePlayItem(const nlohmann::json& product);
  static std::vector<std::shared_ptr<GooglePlayItem>> fromArrayList(const nlohmann::json& array);

  std::string id() const override { return googlePlay_Sku; }
  IAPType type() const override;
  std::string title() const override { return googlePlay_Title; }
  std::string description() const override { return googlePlay_Description; }
  std::string price() const override { return googlePlay_Price; }
  std::string ToString() const override;
  bool operator==(const GooglePlayItem& other) const { return googlePlay_Sku == other.googlePlay_Sku; }

  const std::string googlePlay_Sku, googlePlay_Type, googlePlay_Price, googlePlay_Title, googlePlay_Description,
      googlePlay_Json;
};

class GooglePlayPurchase : public IAPPurchasedItem {
 public:
  explicit GooglePlayPurchase(const nlohmann::json& purchase);
  static std::vector<std::shared_ptr<GooglePlayPurchase>> fromArrayList(const nlohmann::json& array);

  // Every value is written as a string.
  std::string ToJson() const override;
  std::string receipt() const override { return googlePlay_Token; }
  // Holds the token, so it is not for the log.
  std::string ToString() const;
  bool operator==(const GooglePlayPurchase& other) const { return googlePlay_Sku == other.googlePlay_Sku; }

  const std::string googlePlay_ItemType, googlePlay_OrderId, googlePlay_PackageName, googlePlay_Sku;
  const std::int64_t googlePlay_PurchaseTime;
  const int googlePlay_PurchaseState;
  const std::string googlePlay_DeveloperPayload, googlePlay_Token, googlePlay_OriginalJson, googlePlay_Signature;
};

// The last two are for the builds of those shops.
class AppleStoreItem : public IAPItem {
 public:
  AppleStoreItem(const nlohmann::json& product, IAPType type);

  std::string id() const override { return apple_id; }
  IAPType type() const override { return apple_type; }
  std::string title() const override { return apple_title; }
  std::string description() const override { return apple_description; }
  std::string price() const override { return apple_price; }
  std::string ToString() const override;

  const std::string apple_id, apple_title, apple_description, apple_price, apple_currency;
  const int apple_currency_amount;
  const IAPType apple_type;
};

class AmazonIAPItem : public IAPItem {
 public:
  explicit AmazonIAPItem(const nlohmann::json& product);
  static std::vector<std::shared_ptr<AmazonIAPItem>> fromArrayList(const nlohmann::json& array);

  std::string id() const override { return amazon_sku; }
  IAPType type() const override;
  std::string title() const override { return amazon_title; }
  std::string description() const override { return amazon_description; }
  std::string price() const override { return amazon_price; }
  std::string iconUrl() const override { return amazon_iconUrl; }
  std::string ToString() const override;

  const std::string amazon_sku, amazon_type, amazon_title, amazon_description, amazon_price, amazon_iconUrl;
};

}  // namespace fk::qrvPlugin::IAPs
