#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/thread_safe_event.h"
#include "platform/bridge/java_type.h"
#include "store/billing/iap_records.h"

namespace fk::qrvPlugin::Native {

// The calls into the Java billing class. A request gives its id at once. Its answer arrives on a Java thread, is read
// there, and is raised as one of the events on the main thread, where all else here belongs.
class Android_GoolePlayIAPs {
 public:
  // The billing service's own, and below 0 those of the Java class.
  enum Response {
    BILLING_RESPONSE_RESULT_OK = 0,
    BILLING_RESPONSE_RESULT_USER_CANCELED = 1,
    BILLING_RESPONSE_RESULT_BILLING_UNAVAILABLE = 3,
    BILLING_RESPONSE_RESULT_ITEM_UNAVAILABLE = 4,
    BILLING_RESPONSE_RESULT_DEVELOPER_ERROR = 5,
    BILLING_RESPONSE_RESULT_ERROR = 6,
    BILLING_RESPONSE_RESULT_ITEM_ALREADY_OWNED = 7,
    BILLING_RESPONSE_RESULT_ITEM_NOT_OWNED = 8,
    IABHELPER_ERROR_BASE = -1000,
    IABHELPER_REMOTE_EXCEPTION = -1001,
    IABHELPER_BAD_RESPONSE = -1002,
    IABHELPER_SEND_INTENT_FAILED = -1004,
    IABHELPER_USER_CANCELLED = -1005,
    IABHELPER_UNKNOWN_PURCHASE_RESPONSE = -1006,
    IABHELPER_MISSING_TOKEN = -1007,
    IABHELPER_UNKNOWN_ERROR = -1008,
    IABHELPER_SUBSCRIPTIONS_NOT_AVAILABLE = -1009,
    IABHELPER_INVALID_CONSUMPTION = -1010,
    QRVPLUGIN_JSON_SERIALIZE_FAILED = -1100,
    QRVPLUGIN_ACTION_FAILED_WITH_EXCEPTION = -1101,
  };

  using Texts = std::vector<std::string>;
  using Products = std::vector<std::shared_ptr<IAPs::GooglePlayItem>>;
  using Purchase = std::shared_ptr<IAPs::GooglePlayPurchase>;
  using Purchases = std::vector<Purchase>;
  // None, with an error in the log, before startSetup.
  using RequestId = std::optional<std::string>;

  // JSON that is empty or cannot be read counts as no data.
  struct GooglePlayIAPsCallbacks : JavaProxy {
    GooglePlayIAPsCallbacks();
  };

  static Android_GoolePlayIAPs& instance();

  RequestId startSetup();
  RequestId queryInventoryAsync(bool querySkuDetails, const Texts& moreSkus, const Texts& moreSubsSkus);
  RequestId launchPurchaseFlow(const std::string& sku, const std::string& developerPayload);
  RequestId launchSubscriptionPurchaseFlow(const std::string& sku, const std::string& developerPayload);
  RequestId consumeAsync(const Purchases& purchases);
  RequestId consumeAsync(const Texts& purchaseJsons);
  // Hands an owned purchase back to the shop, which returns its payment.
  RequestId refundAsync(const Purchase& purchase);
  bool subscriptionsSupported();
  void enableDebugLogging(bool enable);
  void dispose();

  // The response and the message come first, and the request id last. An answer finds out on the Java thread whether
  // anyone listens, so these may be joined while one arrives.
  ThreadSafeEvent<int, const std::string&, const std::string&> startSetupFinishedEvent;
  ThreadSafeEvent<int, const std::string&, const Products&, const Purchases&, const std::string&>
      queryInventoryFinishedEvent;
  ThreadSafeEvent<int, const std::string&, const Purchase&, const std::string&> launchPurchaseFlowFinishedEvent;
  ThreadSafeEvent<const Purchases&, const std::vector<int>&, const Texts&, const std::string&>
      consumeAsyncFinishedEvent;
  ThreadSafeEvent<int, const std::string&, const std::string&> refundAsyncFinishedEvent;

 private:
  bool IsSetUp() const;
  template <class... Args>
  RequestId Request(const char* method, const Args&... args);

  const JavaClass javaClass_{"qrvPlugin.NativeGooglePlayIAP"};
  const JavaObject activity_ = CurrentActivity();
  JavaObject javaObject_;
  JavaObject googlePlayIAPsCallbacks_;
};

}  // namespace fk::qrvPlugin::Native
