#pragma once

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/parameters.h"
#include "engine/delegate.h"
#include "store/billing/iap_records.h"

namespace fk::qrvPlugin::IAPs {

// The codes of IsPurchased.
inline constexpr int kOwned = 0;
inline constexpr int kNotOwned = -3;
inline constexpr int kNoBillingService = -999;

using ProductIds = std::vector<std::string>;
// In the order of insertion.
using ProductTypes = std::vector<std::pair<std::string, IAPType>>;
using OnItems = Delegate<void(const std::vector<std::shared_ptr<IAPItem>>&)>;
using OnOwnership = Delegate<void(const std::string& receipt, int code, const std::shared_ptr<IAPPurchasedItem>&)>;
using OnPurchase = Delegate<void(const std::string& receipt, PurchaseResult, const std::shared_ptr<IAPPurchasedItem>&)>;
using OnRestored = Delegate<void(RequestResult, const std::string&)>;
using OnRefunded = Delegate<void(bool refunded)>;

// Real-money purchases, whatever the platform. A callback may run before the call returns.
struct CrossPlatform {
  static void Init(const ProductIds& productIds, Parameters& parameters);
  // Also leaves the types in the parameters, as "IAPTypes".
  static void Init(const ProductTypes& products, Parameters& parameters);

  // These answer once the shop has said what it sells and what the player owns: never, if it cannot be set up.
  static void GetAvailableItems(OnItems callback);
  static void IsPurchased(const std::string& productId, OnOwnership callback);
  // From what is known now.
  static int IsPurchased(const std::string& productId);

  // Successful and AlreadyPurchased come with the purchase, which is to be delivered and then consumed.
  static void PurchaseItem(const std::string& productId, OnPurchase callback);
  static void ConsumeItem(const std::string& productId);
  // The owned purchase of the product, from what is known now; none when it is not owned.
  static std::shared_ptr<IAPPurchasedItem> OwnedPurchase(const std::string& productId);
  // Hands back the purchase of that receipt, unconsumed, and its payment with it: for goods that can never be
  // delivered. False when it is not owned or the shop could not be reached; it may be tried again.
  static void RefundItem(const std::string& productId, const std::string& receipt, OnRefunded callback);
  static void RestorePurchases(OnRestored callback);
};

// For builds without a billing service.
struct Fake {
  static Fake instance() { return {}; }

  static void Init(const ProductIds&, Parameters&) {}
  static void GetAvailableItems(OnItems callback);
  static std::shared_ptr<IAPItem> GetAvailableItem(const std::string& productId);
  static void IsPurchased(const std::string& productId, OnOwnership callback);
  static int IsPurchased(const std::string& productId);
  static void PurchaseItem(const std::string& productId, OnPurchase callback);
  static void ConsumeItem(const std::string& productId);
  static std::shared_ptr<IAPPurchasedItem> OwnedPurchase(const std::string& productId);
  static void RefundItem(const std::string& productId, const std::string& receipt, OnRefunded callback);
  static void RestorePurchases(OnRestored callback);
};

}  // namespace fk::qrvPlugin::IAPs
