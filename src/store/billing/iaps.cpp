/*
 * Passes each CrossPlatform call on to Selected::instance(), and gives Fake the answers of a build
 * that has no shop. CrossPlatform keeps no state of its own: it fetches the instance anew for each
 * call and moves the callback into it. Fake runs its callbacks before it returns, with values that
 * mean failure, so a caller that waits for an answer still gets one.
 */
#include "store/billing/iaps.h"

#include "core/devices/selection.h"
#include "engine/log.h"
#include "store/billing/android_google_play.h"

namespace fk::qrvPlugin::IAPs {
namespace {

void LogNotImplemented() { LogInfo("NOT IMPLEMENTED"); }

}  // namespace

void CrossPlatform::Init(const ProductIds& productIds, Parameters& parameters) {
  Selected::instance().Init(productIds, parameters);
}

void CrossPlatform::Init(const ProductTypes& products, Parameters& parameters) {
  // The types must go in before the call below, which hands on these same parameters but only the
  // bare ids.
  parameters.emplace("IAPTypes", products);
  ProductIds ids;
  for (const auto& [id, type] : products) ids.push_back(id);
  Init(ids, parameters);
}

void CrossPlatform::GetAvailableItems(OnItems callback) { Selected::instance().GetAvailableItems(std::move(callback)); }
void CrossPlatform::IsPurchased(const std::string& productId, OnOwnership callback) {
  Selected::instance().IsPurchased(productId, std::move(callback));
}
int CrossPlatform::IsPurchased(const std::string& productId) { return Selected::instance().IsPurchased(productId); }
void CrossPlatform::PurchaseItem(const std::string& productId, OnPurchase callback) {
  Selected::instance().PurchaseItem(productId, std::move(callback));
}
void CrossPlatform::ConsumeItem(const std::string& productId) { Selected::instance().ConsumeItem(productId); }
std::shared_ptr<IAPPurchasedItem> CrossPlatform::OwnedPurchase(const std::string& productId) {
  return Selected::instance().OwnedPurchase(productId);
}
void CrossPlatform::RefundItem(const std::string& productId, const std::string& receipt, OnRefunded callback) {
  Selected::instance().RefundItem(productId, receipt, std::move(callback));
}
void CrossPlatform::RestorePurchases(OnRestored callback) {
  Selected::instance().RestorePurchases(std::move(callback));
}

void Fake::GetAvailableItems(OnItems callback) {
  LogNotImplemented();
  callback({});
}

std::shared_ptr<IAPItem> Fake::GetAvailableItem(const std::string&) {
  LogNotImplemented();
  return nullptr;
}

void Fake::IsPurchased(const std::string&, OnOwnership callback) {
  LogNotImplemented();
  // The code differs from the -3 of the overload below, but a caller that tests for kOwned, as
  // Consume does, treats both as not owned.
  callback("", kNoBillingService, nullptr);
}

int Fake::IsPurchased(const std::string&) {
  LogNotImplemented();
  return kNotOwned;
}

void Fake::PurchaseItem(const std::string&, OnPurchase callback) {
  LogNotImplemented();
  callback("", PurchaseResult::Failed, nullptr);
}

void Fake::ConsumeItem(const std::string&) { LogNotImplemented(); }

std::shared_ptr<IAPPurchasedItem> Fake::OwnedPurchase(const std::string&) {
  LogNotImplemented();
  return nullptr;
}

void Fake::RefundItem(const std::string&, const std::string&, OnRefunded callback) {
  LogNotImplemented();
  // This callback may be empty, while those of the other methods must be set. False makes HandBack
  // log the case and show no dialog.
  if (callback) callback(false);
}

void Fake::RestorePurchases(OnRestored callback) {
  LogNotImplemented();
  callback(RequestResult::Failed, "");
}

}  // namespace fk::qrvPlugin::IAPs
