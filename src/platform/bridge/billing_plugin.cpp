/*
 * Exposes the billing service as a Java class with asynchronous methods. Each request goes through
 * Request, which returns an id at once and later passes that id with the answer to a callback on
 * the game's proxy. The service decides when the answer comes, and the bridge's Java thread makes
 * the call.
 */
#include "platform/billing_service.h"
#include "platform/bridge/java_bridge.h"

namespace fk {
namespace {

constexpr char kCallbackInterface[] = "qrvPlugin.NativeGooglePlayIAPCallbackInterface";

using Answer = BillingService::Answer;
using Texts = std::vector<std::string>;
using Deliver = void (*)(const JavaObject& proxy, const std::string& requestId, const Answer&);

// The plug-in's state is the game's proxy, which `deliver` calls on the Java thread.
std::string Request(const JavaThis& self, const std::function<void(const BillingService::Reply&)>& ask,
                    Deliver deliver) {
  // Taken before asking, because the reply carries it and, with no billing delay, runs inside ask.
  std::string id = BillingService::instance().NextRequestId();
  // The proxy, id and function pointer are held by value, as the answer can come long after
  // Request has returned. The `ask` functions may capture by reference, since they run before
  // that.
  ask([proxy = self.state<JavaObject>(), id, deliver](const Answer& answer) {
    JavaBridge::instance().PostToJavaThread([=] { deliver(proxy, id, answer); });
  });
  return id;
}

std::string LaunchPurchaseFlow(JavaThis self, std::string sku, std::string developerPayload) {
  return Request(
      self, [&](const auto& reply) { BillingService::instance().Purchase(sku, developerPayload, reply); },
      [](const JavaObject& proxy, const std::string& id, const Answer& answer) {
        proxy.Call("onLaunchPurchaseFlowFinished", id, answer.response, answer.message, answer.json);
      });
}

}  // namespace

void DefineBillingPlugin(JavaBridge& bridge) {
  JavaType& plugin = bridge.Define("qrvPlugin.NativeGooglePlayIAP");
  // The proxy returned here becomes the plug-in's state, which Request reads.
  plugin.Constructor([](JavaActivity, JavaOf<kCallbackInterface> proxy) { return JavaObject(proxy); });
  plugin.Method("startSetup", [](JavaThis self) {
    return Request(
        self, [](const auto& reply) { BillingService::instance().SetUp(reply); },
        [](const JavaObject& proxy, const std::string& id, const Answer& answer) {
          proxy.Call("onIabSetupFinished", id, answer.response, answer.message);
        });
  });
  plugin.Method("queryInventoryAsync", [](JavaThis self, bool querySkuDetails, Texts skus, Texts /*subscriptions*/) {
    return Request(
        self,
        [&](const auto& reply) { BillingService::instance().QueryInventory(querySkuDetails ? skus : Texts(), reply); },
        [](const JavaObject& proxy, const std::string& id, const Answer& answer) {
          proxy.Call("onQueryInventoryFinished", id, answer.response, answer.message, answer.json);
        });
  });
  plugin.Method("launchPurchaseFlow", LaunchPurchaseFlow);
  // Takes the same path as a one-time product, so what it records is an ordinary "inapp" purchase.
  plugin.Method("launchSubscriptionPurchaseFlow", LaunchPurchaseFlow);
  plugin.Method("consumeAsync", [](JavaThis self, Texts purchases) {
    return Request(
        self, [&](const auto& reply) { BillingService::instance().Consume(purchases, reply); },
        [](const JavaObject& proxy, const std::string& id, const Answer& answer) {
          // Passes no overall response, because Consume reports one result for each purchase.
          proxy.Call("onConsumeAsyncFinished", id, answer.json, answer.resultsJson);
        });
  });
  plugin.Method("refundAsync", [](JavaThis self, std::string purchase) {
    return Request(
        self, [&](const auto& reply) { BillingService::instance().Refund(purchase, reply); },
        [](const JavaObject& proxy, const std::string& id, const Answer& answer) {
          proxy.Call("onRefundAsyncFinished", id, answer.response, answer.message);
        });
  });
  plugin.Method("subscriptionsSupported", [] { return false; });
  plugin.Method("enableDebugLogging", [](bool) {});
  plugin.Method("dispose", [] {});
}

}  // namespace fk
