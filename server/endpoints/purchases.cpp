// User/BuyItem and the four things that it sells. Every price comes from the content pack, never from the request.
#include "server/endpoint.h"

namespace fk::server {
namespace {

constexpr int kCookieBox = 1, kDrinkBox = 2;
constexpr Ticks kAdvertBreak = 6 * protocol::kTicksPerHour;

struct Purchase {
  std::string type;
  int id, quantity;
  // A monster's name, a purchase token or an advert id.
  std::optional<std::string> paramStr;

  std::string ToString() const { return protocol::HashText(type, id, quantity); }
};
BOOST_DESCRIBE_STRUCT(Purchase, (), (type, id, quantity, paramStr))

Payload HireMonster(Call& call, const Purchase& purchase) {
  const Monster& species = Known(call.content.monsters.Find(purchase.id));
  OwnedMonster monster = NewMonster(call, species, purchase.paramStr);
  Account& account = call.account;
  if (!account.HasDiscovered(species.id)) throw Refusal{"not discovered"};
  if (account.FindMonster(species.id)) throw Refusal{"already owned"};
  if (std::ssize(account.monsters) >= account.info.monsterSlots) throw Refusal{"no slots"};
  account.Pay(species.Price());
  account.monsters.push_back(std::move(monster));
  return Ok();
}

Payload BuyService(Call& call, const Purchase& purchase) {
  const OtherItem& service = Known(call.content.otherItems.Find(purchase.id));
  call.account.Pay({service.priceCurrency1, service.priceCurrency2});
  return Ok();
}

Payload BuyBoxSlots(Call& call, const Purchase& purchase) {
  Require(purchase.id == kCookieBox || purchase.id == kDrinkBox, "unknown box");
  const bool forCookies = purchase.id == kCookieBox;
  int& slots = forCookies ? call.account.info.cookieSlots : call.account.info.drinkSlots;
  if (slots >= kMaxBoxSlots) throw Refusal{"not available"};
  const auto& prices = forCookies ? call.content.cookieSlotPrices : call.content.drinkSlotPrices;
  call.account.Pay(prices.at(slots / kSlotsPerPurchase));
  slots += kSlotsPerPurchase;
  return Ok();
}

// True when this advert is the last before a break.
bool CountAdvert(Call& call) {
  Account& account = call.account;
  if (call.now < account.advertBreakEnd) throw Refusal{"refused with limit"};
  if (++account.advertsSinceBreak < call.settings.advertsPerBreak) return false;
  account.advertsSinceBreak = 0;
  account.advertBreakEnd = call.now + kAdvertBreak;
  return true;
}

Payload BuyStoreOffer(Call& call, const Purchase& purchase) {
  const Offer& offer = Known(call.content.FindStoreOffer(purchase.id));
  Account& account = call.account;
  const bool needsToken = offer.payment != Payment::Currencies;
  const std::string token = purchase.paramStr.value_or("");
  if (needsToken && token.empty()) throw Refusal{"no token"};
  if (needsToken && call.storage.IsRedeemed(token)) throw Refusal{"redeemed"};

  // Money that was paid is always honoured, even beyond the limit.
  if (offer.maxPurchases >= 0 && ++account.purchases[offer.id] > offer.maxPurchases &&
      offer.payment != Payment::RealMoney) {
    throw Refusal{"invalid item (max)"};
  }
  // Nothing is sold that would not arrive whole, and a refused token stays unredeemed for a later try.
  account.RequireRoomFor(offer.goods);
  account.Pay(offer.price);
  const bool startsBreak = offer.payment == Payment::Advert && CountAdvert(call);

  account.Grant(offer.goods);
  if (needsToken) call.storage.Redeem(token);
  return startsBreak ? Word("ok but with limit") : Ok();
}

Payload BuyItem(Call& call, const Purchase& purchase) {
  constexpr std::pair<std::string_view, Payload (*)(Call&, const Purchase&)> kTypes[] = {
      {"monster", HireMonster}, {"other", BuyService}, {"inventorySlot", BuyBoxSlots}, {"storeOffer", BuyStoreOffer}};
  Require(purchase.quantity == 1, "the quantity must be 1");
  for (const auto& [type, buy] : kTypes) {
    if (type == purchase.type) return buy(call, purchase);
  }
  throw Rejection{400, "unknown type"};
}

}  // namespace

std::vector<Endpoint> PurchaseEndpoints() { return {{"User/BuyItem", EndpointKind::WithCurrencies, BuyItem}}; }

}  // namespace fk::server
