/*
 * Plays a shop that sells test products and remembers what is owned. Requests are answered through
 * Send, at once or after the set delay; Purchase may first open a sheet whose buttons choose the
 * outcome. Record, Consume and Refund each build a changed copy of the owned list and hand it to
 * Keep, which writes the file before it replaces the list in memory. Purchases are kept as JSON
 * texts and matched by their token, or by sku when asking whether a product is already owned.
 */
#include "platform/billing_service.h"

#include <algorithm>
#include <map>
#include <set>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/clock.h"
#include "engine/http.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "engine/tween.h"
#include "platform/phone_switches.h"
#include "platform/settings.h"
#include "platform/sheets/sheet.h"
#include "platform/state_file.h"

namespace fk {
namespace {

using nlohmann::json;

enum Response {
  kOk = 0,
  kUnavailable = 3,
  kNotForSale = 4,
  kError = 6,
  kAlreadyOwned = 7,
  kNotOwned = 8,
  kCancelled = -1005
};

// Products outside the table cost 0.99: "fendrake.coins_pot" gives "TEST 1.99", an unlisted id
// "TEST 0.99".
std::string PriceOf(const std::string& sku) {
  static const std::map<std::string, std::string> kDearerProducts = {{"fendrake.coins_pot", "1.99"},
                                                                     {"fendrake.coins_chest", "4.99"},
                                                                     {"fendrake.mutagens_jar", "2.99"},
                                                                     {"fendrake.mutagens_barrel", "6.99"},
                                                                     {"fendrake.slots_five", "1.99"}};
  return "TEST " + (kDearerProducts.contains(sku) ? kDearerProducts.at(sku) : "0.99");
}

std::string MemberOf(const std::string& purchaseJson, const char* name) {
  // With exceptions turned off, a malformed text parses to a discarded value, which is no object,
  // so the result is empty, as it is for a missing member or one that is no string.
  const json purchase = json::parse(purchaseJson, nullptr, false);
  return purchase.is_object() && purchase.contains(name) && purchase[name].is_string() ? purchase[name] : "";
}

}  // namespace

// Lets the tester pick how a purchase ends. Each button goes through End, which closes the sheet
// and sends one answer; the two payment buttons first record the purchase.
class BillingService::PurchaseSheet : public Sheet {
 public:
  PurchaseSheet(std::string sku, std::string payload, Reply reply)
      : Sheet("BillingSheet", "Local stand-in"),
        sku_(std::move(sku)),
        payload_(std::move(payload)),
        reply_(std::move(reply)) {}

  void Fill(SheetForm& form) override {
    form.Entry("Product", sku_, "", PriceOf(sku_));
    form.Label("No money is taken");
    form.Button("Store error", [this] { End({kError, "Store error"}); });
    form.Button("Not for sale", [this] { End({kNotForSale, "Not for sale"}); });
    form.Button("Pay, lose the answer", [this] { Pay(true); });
    form.Buttons({{"Pay (test)", [this] { Pay(false); }}, {"Cancel", [this] { OnBack(); }}});
  }
  void OnBack() override { End({kCancelled, "Cancelled"}); }

 private:
  void Pay(bool loseTheAnswer) {
    const std::string purchase = instance().Record(sku_, payload_);
    // A lost answer reports an error although the purchase is already recorded. It then turns up
    // in the next inventory, and buying the same product again gives kAlreadyOwned. An empty
    // purchase means that it could not be saved, and gives the same error.
    End(purchase.empty() || loseTheAnswer ? Answer{kError, "Store error"} : Answer{kOk, "Paid", purchase});
  }
  void End(Answer answer) {
    Close();
    instance().Send(reply_, std::move(answer));
  }

  std::string sku_;
  std::string payload_;
  Reply reply_;
};

BillingService::BillingService() {
  ReadStateFile(StateFile("billing"), [this](std::string_view text) {
    std::vector<std::string> owned;
    // Collected in a local list first, so an exception from a bad entry leaves owned_ as it was.
    // Each entry is dumped again as its own text, the form that the other methods parse.
    for (const json& purchase : json::parse(text).get<std::vector<json>>()) owned.push_back(purchase.dump());
    owned_ = std::move(owned);
  });
  PhoneSwitches& switches = PhoneSwitches::instance();
  switches.AddFlag("billing.setup_fails", "Billing cannot be set up", setupFails_);
  switches.AddFlag("billing.inventory_fails", "Billing cannot list its products", inventoryFails_);
  switches.AddFlag("billing.consumption_fails", "Billing cannot consume a purchase", consumptionFails_);
  switches.AddText("billing.missing_product", "A product id that billing does not know", missingProduct_);
  switches.AddNumber("billing.delay", "Seconds before billing answers", answerDelay_, 0, 600);
}

BillingService& BillingService::instance() { return Singleton<BillingService>(); }

std::string BillingService::NextRequestId() { return "request-" + std::to_string(++requestCount_); }

void BillingService::SetUp(const Reply& reply) {
  Send(reply, setupFails_ ? Answer{kUnavailable, "Billing is unavailable"} : Answer{kOk, "Ready"});
}

void BillingService::QueryInventory(const std::vector<std::string>& skus, const Reply& reply) {
  if (inventoryFails_) return Send(reply, {kError, "The inventory is unavailable"});
  json inventory{{"skuMap", json::array()}, {"purchaseMap", json::array()}};
  // Starting the set with the missing product lets one test skip both that product and repeats.
  // With "b" missing, a query for a, b, a lists a once.
  std::set<std::string> leftOut{missingProduct_};
  for (const std::string& sku : skus) {
    if (!leftOut.insert(sku).second) continue;
    json product{
        {"sku", sku}, {"type", "inapp"}, {"price", PriceOf(sku)}, {"title", sku}, {"description", "A test product"}};
    // The product's own text is made before this member is added, so it doesn't contain itself.
    product["json"] = product.dump();
    inventory["skuMap"].push_back(product);
  }
  // All owned purchases are listed, whichever products were asked for, even none.
  for (const std::string& purchase : owned_) inventory["purchaseMap"].push_back(json::parse(purchase));
  Send(reply, {kOk, "Listed", inventory.dump()});
}

void BillingService::Purchase(const std::string& sku, const std::string& developerPayload, const Reply& reply) {
  if (!Http::isNetworkOn()) return Send(reply, {kError, "Offline"});
  if (sku == missingProduct_) return Send(reply, {kNotForSale, "Not for sale"});
  // A product can be owned once at a time; it has to be consumed or refunded before it can be
  // bought again.
  if (std::ranges::any_of(owned_, [&](const std::string& purchase) { return MemberOf(purchase, "sku") == sku; })) {
    return Send(reply, {kAlreadyOwned, "Already owned"});
  }
  Sheets::Open<PurchaseSheet>(sku, developerPayload, reply);
}

void BillingService::Consume(const std::vector<std::string>& purchaseJsons, const Reply& reply) {
  json purchases = json::array(), results = json::array();
  for (const std::string& purchase : purchaseJsons) {
    // Works on a copy, so a purchase that cannot be consumed leaves owned_ unchanged. The copy is
    // taken anew for each purchase, as an earlier one in the same call may have shortened the
    // list; a purchase given twice is kOk, then kNotOwned.
    std::vector<std::string> rest = owned_;
    const bool known = std::erase_if(
        rest, [&](const std::string& each) { return MemberOf(each, "token") == MemberOf(purchase, "token"); });
    Response response = known ? kOk : kNotOwned;
    // Keep comes last, so nothing is written when the switch is on or the network is off. Either
    // of those gives kError even for a purchase that is not owned.
    if (consumptionFails_ || !Http::isNetworkOn() || (known && !Keep(std::move(rest)))) response = kError;
    purchases.push_back(json::parse(purchase));
    results.push_back({{"response", response}, {"message", response == kOk ? "Consumed" : "Not consumed"}});
  }
  // The overall response stays 0, and callers read the outcome of each purchase from the results,
  // which are in the order of the purchases. One owned and one unknown purchase give 0 and 8.
  Send(reply, {.json = purchases.dump(), .resultsJson = results.dump()});
}

void BillingService::Refund(const std::string& purchaseJson, const Reply& reply) {
  std::vector<std::string> rest = owned_;
  const bool known = std::erase_if(
      rest, [&](const std::string& each) { return MemberOf(each, "token") == MemberOf(purchaseJson, "token"); });
  // Tested before the network, so an unknown purchase gives kNotOwned offline too.
  if (!known) return Send(reply, {kNotOwned, "Not owned"});
  if (!Http::isNetworkOn() || !Keep(std::move(rest))) return Send(reply, {kError, "Not refunded"});
  Send(reply, {kOk, "Refunded " + PriceOf(MemberOf(purchaseJson, "sku"))});
}

void BillingService::Send(const Reply& reply, Answer answer) {
  // Without a delay the reply runs before Send returns, so a caller must have its own state in
  // order before it sends.
  if (answerDelay_ <= 0) return reply(answer);
  // The reply and the answer are captured by value, since both parameters are gone when the delay
  // ends.
  Tween::Of(*this, static_cast<float>(answerDelay_)).RealTime().OnComplete([reply, answer] { reply(answer); });
}

std::string BillingService::Record(const std::string& sku, const std::string& developerPayload) {
  json purchase{{"itemType", "inapp"},
                {"orderId", "TEST." + RandomId()},
                {"packageName", Singleton<Settings>().applicationIdentifier},
                {"sku", sku},
                {"purchaseTime", (WallClock::UtcNow().ticks - kUnixEpochTicks) / kTicksPerMillisecond},
                {"purchaseState", 0},
                {"developerPayload", developerPayload},
                {"token", "local-" + RandomId()},
                {"signature", ""}};
  purchase["originalJson"] = purchase.dump();
  std::vector<std::string> owned = owned_;
  owned.push_back(purchase.dump());
  // Keep has just put the new purchase at the end of owned_, so back() is its text.
  return Keep(std::move(owned)) ? owned_.back() : "";
}

bool BillingService::Keep(std::vector<std::string> owned) {
  // Written before the list is replaced, so a failed write leaves owned_ unchanged and the caller
  // can report that nothing was done. An empty list is written as "[]".
  if (!WriteStateFile(StateFile("billing"), fmt::format("[{}]\n", fmt::join(owned, ",\n")))) return false;
  owned_ = std::move(owned);
  return true;
}

}  // namespace fk
