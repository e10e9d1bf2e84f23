// The calls about ingredients, cookies and drinks: finding, crafting and using them.
#include "protocol/formulas.h"
#include "server/endpoint.h"

namespace fk::server {
namespace {

using protocol::TupleText;

constexpr int kMaxFoundCount = 1000;
// Values of buyForCurrency.
constexpr int kCoins = 1, kMutagens = 2;

struct FoundItem {
  // The handlers unpack these records by position, here as id, type and count, so reordering the
  // fields would swap their meanings without a compile error.
  int Item1, Item2, Item3;
};
BOOST_DESCRIBE_STRUCT(FoundItem, (), (Item1, Item2, Item3))

struct FoundItems {
  int version;
  std::optional<std::vector<FoundItem>> items;

  std::string ToString() const {
    // An absent list is passed on as nullopt and an empty one as 0. The items themselves are not
    // in the hash text, only their number.
    return protocol::VersionedListText(version, items ? std::optional(items->size()) : std::nullopt);
  }
};
BOOST_DESCRIBE_STRUCT(FoundItems, (), (version, items))

struct CraftRequest {
  int Item1;
  bool Item2;

  std::string ToString() const { return TupleText(Item1, Item2); }
};
BOOST_DESCRIBE_STRUCT(CraftRequest, (), (Item1, Item2))

struct MonsterData {
  int Item1;
  Ticks Item2;

  std::string ToString() const { return TupleText(Item1, Item2); }
};
BOOST_DESCRIBE_STRUCT(MonsterData, (), (Item1, Item2))

struct UseRequest {
  int Item1, Item2, Item3;
  std::optional<MonsterData> Item4;

  std::string ToString() const { return TupleText(Item1, Item2, Item3, Item4); }
};
BOOST_DESCRIBE_STRUCT(UseRequest, (), (Item1, Item2, Item3, Item4))

Currencies PriceIn(int currency, double cost) {
  const int amount = protocol::RoundPriceUp(cost);
  // Whatever is not coins is charged as mutagens, so a caller with a currency from the request
  // must check it first.
  return currency == kCoins ? Currencies{amount, 0} : Currencies{0, amount};
}

// Box slots are not checked: the client adds what it finds without looking at them either.
Payload AddConsumableItems(Call& call, const FoundItems& request) {
  for (const auto& [id, type, count] : request.items.value_or(std::vector<FoundItem>())) {
    Known(call.content.FindItem(type, id));
    // The lower bound matters as well: a negative count would take items away.
    Require(count >= 0 && count <= kMaxFoundCount, "a count is out of range");
    call.account.AddItems({type, id, count});
  }
  return Ok();
}

void RefuseWithoutRoom(const Account& account, int itemType, int itemId) {
  // Ingredients take up no slots and have no limit here.
  if (itemType == kIngredient) return;
  const int owned = account.ItemCount(itemType, itemId);
  const int slots = itemType == kCookie ? account.info.cookieSlots : account.info.drinkSlots;
  // Only a kind that the player does not own needs a free slot. With 5 of 5 slots used, one more
  // of an owned cookie passes until its stack is full, but a new cookie is refused.
  if (owned == 0 && account.UsedSlots(itemType) >= slots) throw Refusal{"no slots"};
  if (owned >= protocol::kStackCapacity) throw Refusal{"stack full"};
}

Payload CraftItemFromRecipe(Call& call, const CraftRequest& request) {
  const auto& [recipeId, buyTheRest] = request;
  const Recipe& recipe = Known(call.content.recipes.Find(recipeId));
  Account& account = call.account;
  if (account.info.maxMonsterLevel < recipe.availableFromLevel) throw Refusal{"not available"};
  // Checked before the inputs are taken, so a slot that the crafting itself would free does not
  // count.
  RefuseWithoutRoom(account, recipe.to_type, recipe.to_id);

  double cost = 0;
  for (const auto& [type, id, needed] : recipe.Inputs()) {
    // Not checked for null: inputs come from the recipe, not from the request, so the content must
    // hold an item for each.
    const Item& item = *call.content.FindItem(type, id);
    // Read before AddItems takes the input, since the price depends on how many are missing.
    const int owned = account.ItemCount(type, id);
    if (owned < needed && !buyTheRest) throw Refusal{"not enough items"};
    cost +=
        protocol::CostOfMissingInput(needed, owned, recipe.buyForCurrency, item.priceCurrency1, item.priceCurrency2);
    account.AddItems({type, id, -needed});
  }
  // The costs are summed as fractions and rounded once, for the whole recipe. If Pay refuses, the
  // inputs are already gone from the account, and Api restores them.
  account.Pay(PriceIn(recipe.buyForCurrency, cost));
  account.AddItems({recipe.to_type, recipe.to_id, 1});
  return Ok();
}

// Never refused as already full: only the client lets health come back over time.
void RestoreHealth(Call& call, const std::optional<MonsterData>& target) {
  Require(target.has_value(), "a health drink needs a monster");
  const auto& [monsterId, time] = *target;
  // An id that no monster has is a Rejection, while a real monster that the player lacks is only a
  // Refusal.
  const Monster& species = Known(call.content.monsters.Find(monsterId));
  Require(time >= 0 && time <= protocol::kMaxTicks, "the time is out of range");
  OwnedMonster* monster = call.account.FindMonster(monsterId);
  if (!monster) throw Refusal{"not owned"};
  // Full health is worked out from the species and the monster's experience; the request supplies
  // only the time.
  monster->currentHealth = protocol::MaxHealth(species.health, species.healthIncrease, monster->experience);
  monster->currentHealthSetTime = {time};
}

Payload UseConsumableItem(Call& call, const UseRequest& request) {
  const auto& [id, type, currency, target] = request;
  Require(type == kCookie || type == kDrink, "only cookies and drinks can be used");
  const Item& item = Known(call.content.FindItem(type, id));
  Account& account = call.account;

  if (type == kDrink) {
    // Needs no check, as FindItem has just found this id among the drinks.
    const Drink& drink = *call.content.drinks.Find(id);
    // The effect comes before the payment, so a refusal further down relies on Api to undo it.
    // Other drink types change nothing here and are only used up.
    if (drink.type == kHealthRestore) RestoreHealth(call, target);
    if (drink.type == kBoostOverTime) {
      account.info.activeDrinkId = id;
      // A point in time, not a duration: with a paramInt of 60 it lies 60 seconds from now. A new
      // drink replaces the running one and adds no time to it.
      account.info.activeDrinkTimestamp = call.now + drink.paramInt * protocol::kTicksPerSecond;
    }
  }

  // Fights name a currency even for a cookie that the player owns.
  if (account.ItemCount(type, id) > 0) {
    // An owned item is used first, and the currency is then ignored.
    account.AddItems({type, id, -1});
  } else if (currency == kCoins || currency == kMutagens) {
    // Price and balance must be of the same currency, so both follow from the one that the request
    // names.
    account.Pay(PriceIn(currency, currency == kCoins ? item.priceCurrency1 : item.priceCurrency2));
  } else {
    throw Refusal{"not enough items"};
  }
  return Ok();
}

}  // namespace

// The two calls that can charge the player return the totals; finding items leaves the balances as
// they are.
std::vector<Endpoint> ItemEndpoints() {
  return {{"User/AddConsumableItems", EndpointKind::Plain, AddConsumableItems},
          {"User/CraftItemFromRecipe", EndpointKind::WithCurrencies, CraftItemFromRecipe},
          {"User/UseConsumableItem", EndpointKind::WithCurrencies, UseConsumableItem}};
}

}  // namespace fk::server
