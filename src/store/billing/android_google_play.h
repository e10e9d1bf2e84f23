#pragma once

#include <map>

#include "engine/routine.h"
#include "store/billing/billing_bridge.h"
#include "store/billing/iaps.h"

namespace fk::qrvPlugin::IAPs {

// The purchase facade on Android. It turns the bridge's requests and answers into the facade's operations, and keeps
// what the shop sells and what the player owns, which it asks for again whenever the player returns to the game.
class AndroidGooglePlay : public Object {
 public:
  using Bridge = Native::Android_GoolePlayIAPs;
  using Products = Bridge::Products;
  using Purchase = Bridge::Purchase;
  using PurchaseList = Bridge::Purchases;

  // The response code and its message come first.
  using OnSetup = Delegate<void(int, const std::string&)>;
  using OnInventory = Delegate<void(int, const std::string&, const Products&, const PurchaseList&)>;
  using OnFlow = Delegate<void(int, const std::string&, const Purchase&)>;
  using OnConsumed = Delegate<void(const PurchaseList&, const std::vector<int>&, const Bridge::Texts&)>;

  static AndroidGooglePlay& instance();

  // The facade. Init starts afresh, but a purchase dialog that is open is still answered.
  void Init(const ProductIds& productIds, Parameters& parameters);
  void GetAvailableItems(OnItems callback);
  void IsPurchased(const std::string& productId, OnOwnership callback);
  int IsPurchased(const std::string& productId) const { return FindPurchase(productId) ? kOwned : kNotOwned; }
  void PurchaseItem(const std::string& productId, OnPurchase callback);
  void ConsumeItem(const std::string& productId);
  void RefundItem(const std::string& productId, const std::string& receipt, OnRefunded callback);
  std::shared_ptr<IAPPurchasedItem> OwnedPurchase(const std::string& productId) const {
    return FindPurchase(productId);
  }
  static void RestorePurchases(OnRestored callback) { callback(RequestResult::Successful, ""); }

  // Requests. Callbacks may be empty.
  void StartSetup(OnSetup callback);
  void QueryInventoryAsync(bool querySkuDetails, const ProductIds& ids, OnInventory callback);
  void LaunchPurchaseFlow(const std::string& sku, const std::string& developerPayload, OnFlow callback);
  void ConsumeAsync(const PurchaseList& purchases, OnConsumed callback);

  // What is known now.
  std::shared_ptr<GooglePlayItem> GetAvailableItem(const std::string& id) const;
  const Products& AvailableItems() const { return availableItems_; }
  const PurchaseList& Purchases() const { return purchases_; }
  void CheckForProductAndCallCallback(const std::string& productId, const OnOwnership& callback) const;

 private:
  Routine WaitForAvailableItemsUpdateFinish(OnItems callback);
  Routine WaitForPurchasesUpdateFinish(std::string productId, OnOwnership callback);
  // Neither a query on its way nor a return to the game that has not been answered yet.
  bool ArePurchasesKnown() const { return isPurchasesUpdateFinished_ && !awaitsRefreshAfterPause_; }
  Purchase FindPurchase(const std::string& sku) const;
  void ForgetPurchase(const GooglePlayPurchase& purchase);
  void AnswerWithOwnedPurchase(const std::string& productId, PurchaseResult result, const OnPurchase& callback);

  void OnSetUp(int response, const std::string& message);
  void OnApplicationFocusOrUnpause(bool activated);
  void Dispose() { Bridge::instance().dispose(); }
  void StartSetupFinished(int response, const std::string& message, const std::string& requestId);
  void QueryInventoryFinished(int response, const std::string& message, const Products& products,
                              const PurchaseList& purchases, const std::string& requestId);
  void LaunchPurchaseFlowFinished(int response, const std::string& message, const Purchase& purchase,
                                  const std::string& requestId);
  void ConsumeAsyncFinished(const PurchaseList& purchases, const std::vector<int>& codes, const Bridge::Texts& messages,
                            const std::string& requestId);
  void RefundAsyncFinished(int response, const std::string& message, const std::string& requestId);

  ProductIds items_;
  bool isAvailableItemsUpdateFinished_ = false;
  bool isPurchasesUpdateFinished_ = false;
  // From a pause until the next inventory answer.
  bool awaitsRefreshAfterPause_ = false;
  Products availableItems_;
  PurchaseList purchases_;
  // By request id.
  std::map<std::string, OnSetup> startSetupCallbacks_;
  std::map<std::string, OnInventory> queryInventoryAsyncCallbacks_;
  std::map<std::string, OnFlow> launchPurchaseFlowCallbacks_;
  std::map<std::string, OnConsumed> consumeAsyncCallbacks_;
  std::map<std::string, Delegate<void(int)>> refundAsyncCallbacks_;
};

}  // namespace fk::qrvPlugin::IAPs
