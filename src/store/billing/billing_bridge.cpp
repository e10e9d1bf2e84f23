/*
 * Carries billing requests into a Java object and its answers back as events. Every request goes
 * through one helper that calls a Java method by name and returns the id Java gives it. Java later
 * calls the proxy on a thread of its own, where the JSON is parsed and a closure is queued that
 * raises the event on the main thread. startSetup has to come before all else, since it creates
 * the Java object the other calls need.
 */
#include "store/billing/billing_bridge.h"

#include <nlohmann/json.hpp>

#include "core/manager_component.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace fk::qrvPlugin::Native {
namespace {

using IAPs::GooglePlayItem;
using IAPs::GooglePlayPurchase;
using nlohmann::json;

// With exceptions turned off, bad text gives a discarded value, which is neither object nor array.
// The type checks further on then treat it as no data, and nothing is thrown into the Java call.
json Parse(const std::string& text) { return json::parse(text, nullptr, false); }

// The check comes first because value() throws on anything but an object. A missing key gives
// null, which fromArrayList turns into an empty list.
json MemberOf(const json& object, const char* key) { return object.is_object() ? object.value(key, json()) : json(); }

// An answer that finds no one listening when it arrives is dropped there, on the Java thread, even if someone listens
// by the time that the main thread would have raised it.
template <class E>
bool NoOneListens(E Android_GoolePlayIAPs::* event) {
  return (Android_GoolePlayIAPs::instance().*event).empty();
}

}  // namespace

// Each name and parameter list has to match a method of the Java interface. Java passes the
// request id first, and the events carry it last.
Android_GoolePlayIAPs::GooglePlayIAPsCallbacks::GooglePlayIAPsCallbacks()
    : JavaProxy("qrvPlugin.NativeGooglePlayIAPCallbackInterface") {
  Implement("onIabSetupFinished", [](std::string requestId, int response, std::string message) {
    if (NoOneListens(&Android_GoolePlayIAPs::startSetupFinishedEvent)) return;
    // Captured by copy, because the arguments are gone by the time the main thread runs this.
    ManagerComponent::StaticQueueEvent(
        [=] { Android_GoolePlayIAPs::instance().startSetupFinishedEvent.Raise(response, message, requestId); });
  });
  Implement("onQueryInventoryFinished",
            [](std::string requestId, int response, std::string message, std::string invJson) {
              if (NoOneListens(&Android_GoolePlayIAPs::queryInventoryFinishedEvent)) return;
              // Parsed here on the Java thread, so the main thread gets finished records and is
              // not held up by a long product list.
              const json inventory = Parse(invJson);
              const Products products = GooglePlayItem::fromArrayList(MemberOf(inventory, "skuMap"));
              const Purchases purchases = GooglePlayPurchase::fromArrayList(MemberOf(inventory, "purchaseMap"));
              ManagerComponent::StaticQueueEvent([=] {
                Android_GoolePlayIAPs::instance().queryInventoryFinishedEvent.Raise(response, message, products,
                                                                                    purchases, requestId);
              });
            });
  Implement("onLaunchPurchaseFlowFinished", [](std::string requestId, int response, std::string message,
                                               std::string purchaseJson) {
    if (NoOneListens(&Android_GoolePlayIAPs::launchPurchaseFlowFinishedEvent)) return;
    const json parsed = Parse(purchaseJson);
    // Unreadable text and an empty object both give a null purchase. Together with an OK response
    // this makes PurchaseItem look the purchase up in the inventory.
    const Purchase purchase =
        parsed.is_object() && !parsed.empty() ? std::make_shared<GooglePlayPurchase>(parsed) : nullptr;
    ManagerComponent::StaticQueueEvent([=] {
      Android_GoolePlayIAPs::instance().launchPurchaseFlowFinishedEvent.Raise(response, message, purchase, requestId);
    });
  });
  Implement("onConsumeAsyncFinished", [](std::string requestId, std::string purchasesJson, std::string resultsJson) {
    if (NoOneListens(&Android_GoolePlayIAPs::consumeAsyncFinishedEvent)) return;
    const Purchases purchases = GooglePlayPurchase::fromArrayList(Parse(purchasesJson));
    std::vector<int> codes;
    Texts messages;
    const json results = Parse(resultsJson);
    // Anything but an array counts as no results. Codes and messages grow together, so one index
    // fits both.
    for (const json& result : results.is_array() ? results : json::array()) {
      // A missing or unreadable code becomes the general error and never OK, so the purchase is
      // not forgotten by mistake. For example, [{"response":0},{"message":"x"}] gives the codes 0
      // and 6.
      codes.push_back(ParseNumber<int>(IAPs::TextOf(result, "response")).value_or(BILLING_RESPONSE_RESULT_ERROR));
      messages.push_back(IAPs::TextOf(result, "message"));
    }
    ManagerComponent::StaticQueueEvent([=] {
      Android_GoolePlayIAPs::instance().consumeAsyncFinishedEvent.Raise(purchases, codes, messages, requestId);
    });
  });
  Implement("onRefundAsyncFinished", [](std::string requestId, int response, std::string message) {
    if (NoOneListens(&Android_GoolePlayIAPs::refundAsyncFinishedEvent)) return;
    ManagerComponent::StaticQueueEvent(
        [=] { Android_GoolePlayIAPs::instance().refundAsyncFinishedEvent.Raise(response, message, requestId); });
  });
}

Android_GoolePlayIAPs& Android_GoolePlayIAPs::instance() { return Singleton<Android_GoolePlayIAPs>(); }

bool Android_GoolePlayIAPs::IsSetUp() const {
  // Logged at every call that comes too early, since the caller otherwise gets only an empty id or
  // false.
  if (!javaObject_) LogError("qrvPlugin GooglePlay IAP error: please call startSetup() first!");
  return bool(javaObject_);
}

// The arguments are handed to Java as they are, so their order and types must fit the named
// method.
template <class... Args>
Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::Request(const char* method, const Args&... args) {
  return IsSetUp() ? RequestId(javaObject_.Call<std::string>(method, args...)) : std::nullopt;
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::startSetup() {
  // The proxy is made first because the constructor of the Java object takes it. A repeated call
  // makes both anew.
  googlePlayIAPsCallbacks_ = GooglePlayIAPsCallbacks();
  javaObject_ = javaClass_.New(activity_, googlePlayIAPsCallbacks_);
  return Request("startSetup");
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::queryInventoryAsync(bool querySkuDetails, const Texts& moreSkus,
                                                                            const Texts& moreSubsSkus) {
  return Request("queryInventoryAsync", querySkuDetails, moreSkus, moreSubsSkus);
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::launchPurchaseFlow(const std::string& sku,
                                                                           const std::string& developerPayload) {
  return Request("launchPurchaseFlow", sku, developerPayload);
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::launchSubscriptionPurchaseFlow(
    const std::string& sku, const std::string& developerPayload) {
  return Request("launchSubscriptionPurchaseFlow", sku, developerPayload);
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::consumeAsync(const Purchases& purchases) {
  Texts texts;
  // Every pointer must be set, as each is dereferenced unchecked. An empty list is still sent as a
  // request.
  for (const Purchase& purchase : purchases) texts.push_back(purchase->ToJson());
  return consumeAsync(texts);
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::consumeAsync(const Texts& purchaseJsons) {
  return Request("consumeAsync", purchaseJsons);
}

Android_GoolePlayIAPs::RequestId Android_GoolePlayIAPs::refundAsync(const Purchase& purchase) {
  return Request("refundAsync", purchase->ToJson());
}

bool Android_GoolePlayIAPs::subscriptionsSupported() {
  // False has two meanings here: Java said no, or startSetup has not run yet, in which case an
  // error is logged.
  return IsSetUp() && javaObject_.Call<bool>("subscriptionsSupported");
}

void Android_GoolePlayIAPs::enableDebugLogging(bool enable) {
  if (IsSetUp()) javaObject_.Call("enableDebugLogging", enable);
}

void Android_GoolePlayIAPs::dispose() {
  if (IsSetUp()) javaObject_.Call("dispose");
}

}  // namespace fk::qrvPlugin::Native
