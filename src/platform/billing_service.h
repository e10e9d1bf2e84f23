#pragma once

#include <functional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace fk {

// The local stand-in for the phone's billing service, behind the bridge's billing plug-in. It takes no money. What the
// player owns is kept in "billing.json" until it is consumed. Its switches start with "billing.".
class BillingService : public Object {
 public:
  // A response code, a message, and the answer's JSON texts.
  struct Answer {
    int response = 0;
    std::string message;
    std::string json;
    std::string resultsJson;
  };
  using Reply = std::function<void(const Answer&)>;

  BillingService();
  static BillingService& instance();

  // Unique for the process.
  std::string NextRequestId();

  // Each replies exactly once.
  void SetUp(const Reply& reply);
  void QueryInventory(const std::vector<std::string>& skus, const Reply& reply);
  void Purchase(const std::string& sku, const std::string& developerPayload, const Reply& reply);
  void Consume(const std::vector<std::string>& purchaseJsons, const Reply& reply);
  // Hands a purchase back, as a shop does with one that the game never takes: the payment is returned, and the
  // purchase is owned no more. Offline, or for a purchase that is not owned, nothing changes.
  void Refund(const std::string& purchaseJson, const Reply& reply);

  int ownedCount() const { return static_cast<int>(owned_.size()); }

 private:
  class PurchaseSheet;

  void Send(const Reply& reply, Answer answer);
  // The new purchase's JSON; empty when it could not be written down, and so was not made.
  std::string Record(const std::string& sku, const std::string& developerPayload);
  bool Keep(std::vector<std::string> owned);

  // The JSON texts of the purchases.
  std::vector<std::string> owned_;
  int requestCount_ = 0;

  bool setupFails_ = false;
  bool inventoryFails_ = false;
  bool consumptionFails_ = false;
  std::string missingProduct_;
  double answerDelay_ = 0;
};

}  // namespace fk
