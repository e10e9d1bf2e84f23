/*
 * Matches the billing answers to the callers that wait for them, and keeps the lists of products
 * and purchases that those answers bring. A request goes to the bridge, and its callback is stored
 * under the id that comes back. Later the bridge raises a finished event, whose handler first
 * updates the lists and flags and then takes the callback out and runs it. Init must come first:
 * it starts the setup, and a good setup starts the first inventory query. Questions about products
 * and ownership run as routines that wait for flags set by the inventory answers, while purchase,
 * consume and refund answers edit the purchase list directly.
 */
#include "store/billing/android_google_play.h"

#include <algorithm>

#include "core/manager_component.h"
#include "engine/log.h"
#include "engine/singleton.h"

namespace fk::qrvPlugin::IAPs {
namespace {

using Bridge = AndroidGooglePlay::Bridge;

// Storing the callback after the request has left is early enough, because the bridge queues each
// answer for the main thread, where this code runs. Without an id or a callback no entry is made.
template <class Callback>
void Expect(std::map<std::string, Callback>& table, const Bridge::RequestId& requestId, Callback callback) {
  if (requestId && callback) table[*requestId] = std::move(callback);
}

// Out of the table before it runs: it may call Init or start another request.
template <class Callback>
Callback Take(std::map<std::string, Callback>& table, const std::string& requestId) {
  // An id that is not in the table gives an empty callback. The handlers call the result
  // unchecked, so they rely on an empty Delegate being callable.
  auto entry = table.extract(requestId);
  return entry ? std::move(entry.mapped()) : Callback();
}

}  // namespace

AndroidGooglePlay& AndroidGooglePlay::instance() { return Singleton<AndroidGooglePlay>(); }

void AndroidGooglePlay::Init(const ProductIds& productIds, Parameters&) {
  // The tables for purchases and inventory queries are left as they are. The second belongs to an
  // open purchase too, since AnswerWithOwnedPurchase may have its answer waiting there.
  startSetupCallbacks_.clear();
  consumeAsyncCallbacks_.clear();
  refundAsyncCallbacks_.clear();
  availableItems_.clear();
  purchases_.clear();
  isAvailableItemsUpdateFinished_ = isPurchasesUpdateFinished_ = false;
  awaitsRefreshAfterPause_ = false;

  Bridge& bridge = Bridge::instance();
  // The handlers join before StartSetup sends anything, because the bridge drops an answer that
  // finds no listener.
  bridge.startSetupFinishedEvent.AddOnce(this, &AndroidGooglePlay::StartSetupFinished);
  bridge.queryInventoryFinishedEvent.AddOnce(this, &AndroidGooglePlay::QueryInventoryFinished);
  bridge.launchPurchaseFlowFinishedEvent.AddOnce(this, &AndroidGooglePlay::LaunchPurchaseFlowFinished);
  bridge.consumeAsyncFinishedEvent.AddOnce(this, &AndroidGooglePlay::ConsumeAsyncFinished);
  bridge.refundAsyncFinishedEvent.AddOnce(this, &AndroidGooglePlay::RefundAsyncFinished);
  // Kept for the later refreshes, which ask for the same ids again.
  items_ = productIds;
  StartSetup({this, &AndroidGooglePlay::OnSetUp});
}

void AndroidGooglePlay::StartSetup(OnSetup callback) {
  Expect(startSetupCallbacks_, Bridge::instance().startSetup(), std::move(callback));
}

void AndroidGooglePlay::StartSetupFinished(int response, const std::string& message, const std::string& requestId) {
  Take(startSetupCallbacks_, requestId)(response, message);
}

void AndroidGooglePlay::OnSetUp(int response, const std::string& message) {
  if (response != Bridge::BILLING_RESPONSE_RESULT_OK)
    return LogWarning("Could not initialize GooglePlay billing. Error: {}", message);
  // Joined only after a good setup, so that a return to the game never starts a refresh before
  // billing is ready.
  ManagerComponent::instance().onApplicationFocusOrUnpause.AddOnce(this,
                                                                   &AndroidGooglePlay::OnApplicationFocusOrUnpause);
  ManagerComponent::instance().onDestroy.AddOnce(this, &AndroidGooglePlay::Dispose);
  // This first query alone raises the flag for the products, and it does so whatever the response.
  // After a failed query GetAvailableItems therefore answers with the products known so far,
  // possibly none.
  QueryInventoryAsync(true, items_, {this, [this] { isAvailableItemsUpdateFinished_ = true; }});
}

// While the player is away, a purchase may be made, or an answer lost, that only billing knows of. Questions asked at
// the return (the check for undelivered goods comes first) wait for the answer of the refresh that the return starts.
void AndroidGooglePlay::OnApplicationFocusOrUnpause(bool activated) {
  if (!activated) {
    awaitsRefreshAfterPause_ = true;
    return;
  }
  // While a query is on its way no second one is sent, and the answer to the first also ends the
  // wait.
  if (isPurchasesUpdateFinished_) QueryInventoryAsync(true, items_, nullptr);
}

void AndroidGooglePlay::QueryInventoryAsync(bool querySkuDetails, const ProductIds& ids, OnInventory callback) {
  // Lowered before the request, so that IsPurchased waits for the new answer and does not read the
  // old list.
  isPurchasesUpdateFinished_ = false;
  // The same ids go in twice, as one-time products and as subscriptions, because an id alone does
  // not tell its type.
  Expect(queryInventoryAsyncCallbacks_, Bridge::instance().queryInventoryAsync(querySkuDetails, ids, ids),
         std::move(callback));
}

void AndroidGooglePlay::QueryInventoryFinished(int response, const std::string& message, const Products& products,
                                               const PurchaseList& purchases, const std::string& requestId) {
  // A failed query leaves both lists as they were, so purchases known earlier stay known.
  if (response == Bridge::BILLING_RESPONSE_RESULT_OK) {
    for (const auto& product : products) {
      // The first record of an id stays. If "gems" is known and comes again, the new record is
      // skipped, and pointers handed out earlier still match the list.
      if (!GetAvailableItem(product->id())) availableItems_.push_back(product);
    }
    // Replaced as a whole, so a purchase that billing no longer reports disappears here.
    purchases_ = purchases;
  }
  // Set on failure too, or the waiting questions would hang after one bad answer. Lists and flags
  // are settled before the callback runs, because it may look up a purchase at once.
  isPurchasesUpdateFinished_ = true;
  awaitsRefreshAfterPause_ = false;
  Take(queryInventoryAsyncCallbacks_, requestId)(response, message, products, purchases);
}

void AndroidGooglePlay::GetAvailableItems(OnItems callback) {
  ManagerComponent::instance().StartRoutine(WaitForAvailableItemsUpdateFinish(std::move(callback)));
}

Routine AndroidGooglePlay::WaitForAvailableItemsUpdateFinish(OnItems callback) {
  co_await Until([this] { return isAvailableItemsUpdateFinished_; });
  callback({availableItems_.begin(), availableItems_.end()});
}

std::shared_ptr<GooglePlayItem> AndroidGooglePlay::GetAvailableItem(const std::string& id) const {
  const auto found = std::ranges::find(availableItems_, id, &GooglePlayItem::googlePlay_Sku);
  return found == availableItems_.end() ? nullptr : *found;
}

void AndroidGooglePlay::IsPurchased(const std::string& productId, OnOwnership callback) {
  ManagerComponent::instance().StartRoutine(WaitForPurchasesUpdateFinish(productId, std::move(callback)));
}

// The id is taken by value: the routine goes on after IsPurchased has returned, when a reference
// to the caller's string could be dangling.
Routine AndroidGooglePlay::WaitForPurchasesUpdateFinish(std::string productId, OnOwnership callback) {
  co_await Until([this] { return ArePurchasesKnown(); });
  CheckForProductAndCallCallback(productId, callback);
}

// Answers from the present list without waiting. A product that is not owned gives an empty
// receipt and a null purchase.
void AndroidGooglePlay::CheckForProductAndCallCallback(const std::string& productId,
                                                       const OnOwnership& callback) const {
  const Purchase purchase = FindPurchase(productId);
  callback(purchase ? purchase->receipt() : "", purchase ? kOwned : kNotOwned, purchase);
}

AndroidGooglePlay::Purchase AndroidGooglePlay::FindPurchase(const std::string& sku) const {
  const auto found = std::ranges::find(purchases_, sku, &GooglePlayPurchase::googlePlay_Sku);
  return found == purchases_.end() ? nullptr : *found;
}

// Compares the records and not the pointers, because every inventory answer builds new objects for
// the same purchases.
void AndroidGooglePlay::ForgetPurchase(const GooglePlayPurchase& purchase) {
  std::erase_if(purchases_, [&](const Purchase& owned) { return *owned == purchase; });
}

void AndroidGooglePlay::PurchaseItem(const std::string& productId, OnPurchase callback) {
  const auto answer = [this, productId, callback](int response, const std::string&, const Purchase& purchase) {
    if (!callback) return;
    const std::string receipt = purchase ? purchase->receipt() : "";
    switch (response) {
      case Bridge::BILLING_RESPONSE_RESULT_OK:
        if (purchase) return callback(receipt, PurchaseResult::Successful, purchase);
        // The shop reported success but sent no readable purchase, so the record is looked up
        // before success is passed on.
        return AnswerWithOwnedPurchase(productId, PurchaseResult::Successful, callback);
      case Bridge::BILLING_RESPONSE_RESULT_ITEM_ALREADY_OWNED:
        return AnswerWithOwnedPurchase(productId, PurchaseResult::AlreadyPurchased, callback);
      case Bridge::BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE:
        return callback(receipt, PurchaseResult::InvalidProductId, purchase);
      // Takes in the player's own cancelling (1) and the general error (6). The latter is also
      // what LaunchPurchaseFlow gives for an id missing from the product list, so that id ends as
      // Failed and not as InvalidProductId.
      default: return callback(receipt, PurchaseResult::Failed, purchase);
    }
  };
  LaunchPurchaseFlow(productId, "", {this, answer});
}

// Nothing is delivered without its purchase, so one that is not known is looked for once more.
void AndroidGooglePlay::AnswerWithOwnedPurchase(const std::string& productId, PurchaseResult result,
                                                const OnPurchase& callback) {
  // Looks the purchase up when it runs, so the same answer serves at once or after the query. If
  // the purchase is still missing then, the hoped-for result turns into Failed.
  const auto answer = [this, productId, result, callback] {
    const Purchase purchase = FindPurchase(productId);
    callback(purchase ? purchase->receipt() : "", purchase ? result : PurchaseResult::Failed, purchase);
  };
  if (ArePurchasesKnown() && FindPurchase(productId)) return answer();
  QueryInventoryAsync(true, items_, {this, answer});
}

void AndroidGooglePlay::LaunchPurchaseFlow(const std::string& sku, const std::string& developerPayload,
                                           OnFlow callback) {
  // The product must have come with an earlier inventory answer, since its type decides which of
  // the two bridge calls is made.
  const std::shared_ptr<GooglePlayItem> product = GetAvailableItem(sku);
  if (!product) {
    const std::string message =
        "Could not determine GooglePlayItem type (inapp/subscription). Make sure you call initialization with this id "
        "included: " +
        sku;
    LogWarning("{}", message);
    // Runs before this method returns, unlike the answers that come through the bridge.
    return callback(Bridge::BILLING_RESPONSE_RESULT_ERROR, message, nullptr);
  }
  Bridge& bridge = Bridge::instance();
  const Bridge::RequestId requestId = product->googlePlay_Type == GooglePlayItem::ITEM_TYPE_INAPP
                                          ? bridge.launchPurchaseFlow(sku, developerPayload)
                                          : bridge.launchSubscriptionPurchaseFlow(sku, developerPayload);
  Expect(launchPurchaseFlowCallbacks_, requestId, std::move(callback));
}

void AndroidGooglePlay::LaunchPurchaseFlowFinished(int response, const std::string& message, const Purchase& purchase,
                                                   const std::string& requestId) {
  if (response == Bridge::BILLING_RESPONSE_RESULT_OK && purchase) {
    // Removing an equal record first keeps the purchase from being listed twice. The list is
    // updated before the callback, so the callback can already consume the item.
    ForgetPurchase(*purchase);
    purchases_.push_back(purchase);
  }
  Take(launchPurchaseFlowCallbacks_, requestId)(response, message, purchase);
}

void AndroidGooglePlay::ConsumeItem(const std::string& productId) {
  // The purchase stays in the list until ConsumeAsyncFinished learns that it is gone.
  if (const Purchase purchase = FindPurchase(productId)) return ConsumeAsync({purchase}, nullptr);
  LogWarning(
      "Could not find GooglePlayPurchase in available purchases. Make sure product with this id is purchased : {}",
      productId);
}

void AndroidGooglePlay::ConsumeAsync(const PurchaseList& purchases, OnConsumed callback) {
  Expect(consumeAsyncCallbacks_, Bridge::instance().consumeAsync(purchases), std::move(callback));
}

void AndroidGooglePlay::ConsumeAsyncFinished(const PurchaseList& purchases, const std::vector<int>& codes,
                                             const Bridge::Texts& messages, const std::string& requestId) {
  // The two lists are read from separate JSON texts and may differ in length. With three purchases
  // and two codes, the third purchase is left alone.
  for (std::size_t i = 0; i < std::min(codes.size(), purchases.size()); ++i) {
    // A purchase that billing says is not owned (8) is as gone as one just consumed (0). After any
    // other code it stays and can be consumed again.
    const bool gone =
        codes[i] == Bridge::BILLING_RESPONSE_RESULT_OK || codes[i] == Bridge::BILLING_RESPONSE_RESULT_ITEM_NOT_OWNED;
    if (gone) ForgetPurchase(*purchases[i]);
  }
  Take(consumeAsyncCallbacks_, requestId)(purchases, codes, messages);
}

// Only the purchase of that very receipt: the product may have been bought again meanwhile.
void AndroidGooglePlay::RefundItem(const std::string& productId, const std::string& receipt, OnRefunded callback) {
  const Purchase purchase = FindPurchase(productId);
  if (!purchase || purchase->receipt() != receipt) {
    if (callback) callback(false);
    return;
  }
  // The captured pointer keeps this record alive even if a refresh replaces the list before the
  // answer comes.
  const auto answer = [this, purchase, callback](int response) {
    const bool refunded = response == Bridge::BILLING_RESPONSE_RESULT_OK;
    // On "not owned" the purchase is forgotten, yet the caller hears false, because this request
    // did not refund it.
    if (refunded || response == Bridge::BILLING_RESPONSE_RESULT_ITEM_NOT_OWNED) ForgetPurchase(*purchase);
    if (callback) callback(refunded);
  };
  // The Delegate type is written out because Expect deduces its callback type from both the table
  // and this argument, and a bare lambda would not match.
  Expect(refundAsyncCallbacks_, Bridge::instance().refundAsync(purchase), Delegate<void(int)>(this, answer));
}

void AndroidGooglePlay::RefundAsyncFinished(int response, const std::string&, const std::string& requestId) {
  Take(refundAsyncCallbacks_, requestId)(response);
}

}  // namespace fk::qrvPlugin::IAPs
