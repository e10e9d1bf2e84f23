// The game names some monsters, abilities and drinks by id, and its tutorials assume a good deal more. A pack that
// breaks one of these rules would strand a player, so the backend refuses to serve it.
#include <cmath>
#include <set>

#include <fmt/format.h>

#include "protocol/formulas.h"
#include "server/content.h"

namespace fk::server {
namespace {

using std::ranges::all_of;
using std::ranges::any_of;
using std::ranges::count_if;

// NeedAllLanguages asks for a text that is not empty in each of these, so a code added here
// becomes a demand on every name and caption.
constexpr std::array kLanguages{"EN", "ES", "DE", "RU", "IT", "FR", "LT"};
// CheckMonsters tests a kind as a range from kToxicMonster to kElectricMonster, so these must stay
// consecutive, with those two at the ends.
constexpr int kToxicMonster = 1, kFearMonster = 2, kElectricMonster = 3;
constexpr int kForceAbility = 3, kAbilityKinds = 4;
constexpr int kTrunkle = 1, kBo = 13, kSlender = 14, kTrioble = 17;
constexpr int kCommonWeight = 15;
constexpr int kTargetOpponent = 2;

// True when one amount is positive and the other is exactly zero: {5, 0} passes, while {0, 0}, {5,
// 5} and {-1, 5} fail.
bool HasOneCurrency(Currencies price) {
  return std::min(price.currency1, price.currency2) == 0 && std::max(price.currency1, price.currency2) > 0;
}

// Quarters are exact in single and in double precision, so both round a sum up alike.
bool IsItemPrice(double price) { return price > 0 && std::fmod(price, 0.25) == 0; }

// The stat must begin with something other than a dash or a space. An empty stat also counts as
// unused, because the search then gives npos rather than 0.
bool IsUsed(const FightAction& action) { return action.duration > 0 && action.stat.find_first_not_of("- ") == 0; }

// Gathers every problem instead of stopping at the first, so one run shows all that has to be
// mended in a pack. The problems pile up in the object, so each Checker is meant for a single Run.
class Checker {
 public:
  explicit Checker(const Content& content) : content_(content) {}

  // The later checks run even when earlier ones have failed, so each must itself guard against
  // null lookups and short lists. The order decides only the order of the lines in the result.
  std::vector<std::string> Run() {
    CheckVersions();
    CheckMonsters();
    CheckAbilities();
    CheckOtherItems();
    CheckItems();
    CheckDrinks();
    CheckRecipes();
    CheckTutorialRecipe();
    CheckSlotPrices("cookieSlotPrices", content_.cookieSlotPrices);
    CheckSlotPrices("drinkSlotPrices", content_.drinkSlotPrices);
    CheckStore();
    CheckDailyOffers();
    return problems_;
  }

 private:
  // Hands the condition back, so that a caller can stop before it uses something that is not
  // there. The arguments are evaluated even when the condition holds, so they must be valid in
  // both cases.
  template <typename... Arguments>
  bool Need(bool holds, fmt::format_string<Arguments...> problem, Arguments&&... arguments) {
    if (!holds) problems_.push_back(fmt::format(problem, std::forward<Arguments>(arguments)...));
    return holds;
  }

  void NeedAllLanguages(const Texts& texts, std::string_view kind, int id) {
    for (const char* language : kLanguages) {
      // The contains test has to come first, since at() throws on a missing key.
      Need(texts.contains(language) && !texts.at(language).empty(), "{} {} has no {} text", kind, id, language);
    }
  }

  // Distinctness matters because Catalogue::Find gives the first match, which would leave a second
  // record with the same id out of reach. An id listed three times is reported twice.
  template <typename Record>
  void NeedDistinctIds(const std::vector<Record>& records, std::string_view kind, int lowest = 0) {
    std::set<int> seen;
    for (const Record& record : records) {
      Need(record.id >= lowest, "{} {} has an id below {}", kind, record.id, lowest);
      Need(seen.insert(record.id).second, "{} {} is listed twice", kind, record.id);
    }
  }

  void CheckVersions() {
    for (const auto& [file, version] : content_.Versions()) Need(version >= 1, "{} has a version below 1", file);
    const int version = content_.ingredients.version;
    Need(content_.cookies.version == version && content_.drinks.version == version,
         "ingredients, cookies and drinks must share one version");
  }

  void CheckMonsters() {
    const auto& monsters = content_.monsters.items;
    NeedDistinctIds(monsters, "monster", 1);
    // The count and the upper bound prove the range only together with NeedDistinctIds above: 42
    // different ids from 1 to 42 leave no gap.
    Need(monsters.size() == kMonsterCount && all_of(monsters, [](auto& m) { return m.id <= kMonsterCount; }),
         "the monsters must be exactly 1 to {}", kMonsterCount);
    // The order counts too: 13, 1, 14 fails. On a list shorter than three, take yields what there
    // is and the comparison fails without reading past the end.
    Need(std::ranges::equal(monsters | std::views::take(kStarterIds.size()), kStarterIds, {}, &Monster::id),
         "the monster list must start with {}", fmt::join(kStarterIds, ", "));

    // A kind of 0 means that only the name is compared, as for Trioble.
    const std::tuple<int, const char*, int> named[] = {{kTrunkle, "Trunkle", kToxicMonster},
                                                       {kBo, "Bo", kElectricMonster},
                                                       {kSlender, "Slender", kFearMonster},
                                                       {kTrioble, "Trioble", 0}};
    for (const auto& [id, name, type] : named) {
      const Monster* monster = content_.monsters.Find(id);
      Need(monster && monster->name == name && (!type || monster->type == type), "monster {} must be {}, of its kind",
           id, name);
    }

    for (const Monster& monster : monsters) {
      // Ids missing from the catalogue are not inserted and repeated ones collapse, so the set
      // reaches three only if all three abilities exist and differ. Defaults of 5, 5, 9 give a
      // size of 2 at most.
      std::set<int> known;
      for (const int id : monster.DefaultAbilities()) {
        if (content_.abilities.Find(id)) known.insert(id);
      }
      Need(known.size() == 3, "monster {} needs three different abilities from the catalogue", monster.id);
      Need(monster.type >= kToxicMonster && monster.type <= kElectricMonster, "monster {} has no kind", monster.id);
      Need(monster.health > 0 && monster.healthIncrease >= 0, "monster {} needs health", monster.id);
      Need(monster.chanceToGenerate > 0, "monster {} needs a weight above 0", monster.id);
      Need(HasOneCurrency(monster.Price()), "monster {} needs a price in one currency only", monster.id);
    }
    Need(any_of(monsters, [](auto& m) { return m.generateFromUserLevel <= 1; }), "no monster is generated at level 1");
    Need(any_of(monsters, [](auto& m) { return m.chanceToGenerate < kCommonWeight; }),
         "no monster weighs under {}, so the scan drink would do nothing", kCommonWeight);
  }

  void CheckAbilities() {
    const auto& abilities = content_.abilities.items;
    NeedDistinctIds(abilities, "ability", 1);
    for (const Ability& ability : abilities) {
      NeedAllLanguages(ability.names, "ability", ability.id);
      Need(ability.type >= 1 && ability.type <= kAbilityKinds, "ability {} has no kind", ability.id);
    }
    // The loop above keeps each ability within the known kinds; this one makes sure that no kind
    // is left without an ability.
    for (int type = 1; type <= kAbilityKinds; ++type) {
      Need(std::ranges::count(abilities, type, &Ability::type) > 0, "no ability is of kind {}", type);
    }

    // Challenges ask for these two.
    NeedReachable(34, "Ultimate Fart", kTrunkle);
    NeedReachable(25, "Face Slap", kBo);

    // Looks at all four actions, whether used or not. A magnitudeRange of 0.001 or less counts as
    // none.
    const auto teachesThePowerBar = [this](int id) {
      const Ability* ability = content_.abilities.Find(id);
      return ability && ability->initCD == 0 &&
             any_of(ability->Actions(), [](auto& action) { return action.magnitudeRange > 0.001; });
    };
    for (const int id : kStarterIds) {
      const Monster* starter = content_.monsters.Find(id);
      // A missing starter is passed over here because CheckMonsters has already reported it,
      // through the required start of the list.
      Need(!starter || any_of(starter->DefaultAbilities(), teachesThePowerBar),
           "starter {} needs a default ability with initCD 0 and a magnitudeRange", id);
    }

    if (const Monster* bo = content_.monsters.Find(kBo)) {
      // The filter is lazy and refers to bo, so it must not outlive this block. Each any_of below
      // walks the abilities afresh, and no single ability can meet both level rules.
      auto others =
          abilities | std::views::filter([&](auto& a) { return !std::ranges::count(bo->DefaultAbilities(), a.id); });
      Need(any_of(others, [](auto& a) { return a.type == kForceAbility && a.availableFromLevel <= 1; }),
           "there must be a Force ability of level 1 outside Bo's defaults");
      Need(any_of(others, [](auto& a) { return a.availableFromLevel >= 10; }),
           "there must be an ability of level 10 or more outside Bo's defaults");
    }
  }

  // The unlock level depends on the ability's own level and kind and on the monster's kind, so a
  // change to any of them can put the ability beyond kMaxMonsterLevel. The null tests must stay
  // ahead of the parts that dereference.
  void NeedReachable(int id, std::string_view name, int monsterId) {
    const Ability* ability = content_.abilities.Find(id);
    const Monster* monster = content_.monsters.Find(monsterId);
    Need(ability && monster && ability->names.contains("EN") && ability->names.at("EN") == name &&
             protocol::AbilityUnlockLevel(ability->availableFromLevel, ability->type, monster->type) <=
                 protocol::kMaxMonsterLevel,
         "ability {} must be {}, and within reach of monster {}", id, name, monsterId);
  }

  void CheckOtherItems() {
    NeedDistinctIds(content_.otherItems.items, "other item");
    for (const OtherItem& item : content_.otherItems.items) {
      Need(item.priceCurrency1 >= 0 && item.priceCurrency2 >= 0, "other item {} has a negative price", item.id);
    }
    const OtherItem* scan = content_.otherItems.Find(2);
    Need(scan && scan->priceCurrency1 >= 1 && scan->priceCurrency1 <= 50 && scan->priceCurrency2 == 0,
         "other item 2, the scan, must cost 1 to 50 coins and no mutagens");
  }

  // Works on the Item base, which is how one body serves ingredients, cookies and drinks. Ids need
  // to differ only within one list, so a cookie and a drink may share one.
  template <typename Record>
  void CheckItemsOf(const std::vector<Record>& items, std::string_view kind, int neededAtLevelOne) {
    NeedDistinctIds(items, kind);
    for (const Item& item : items) {
      NeedAllLanguages(item.names, kind, item.id);
      Need(item.rarity > 0, "{} {} needs a rarity above 0", kind, item.id);
      // Unlike a monster, an item needs both prices. A price of 2.75 passes, while 0 and 2.6 do
      // not.
      Need(IsItemPrice(item.priceCurrency1) && IsItemPrice(item.priceCurrency2),
           "{} {} needs both prices above 0, in steps of 0.25", kind, item.id);
    }
    // Items with a level of 1 or less count. With 0 needed, as for drinks, this cannot fail.
    Need(count_if(items, [](auto& item) { return item.availableFromLevel <= 1; }) >= neededAtLevelOne,
         "a chest needs {} kinds of {} at level 1", neededAtLevelOne, kind);
  }

  void CheckItems() {
    CheckItemsOf(content_.ingredients.items, "ingredient", 3);
    CheckItemsOf(content_.cookies.items, "cookie", 2);
    CheckItemsOf(content_.drinks.items, "drink", 0);
    for (const int id : {1, 2, 3, 8}) Need(content_.cookies.Find(id), "cookie {} is missing: opponents carry it", id);
  }

  void CheckDrinks() {
    const std::pair<int, int> needed[] = {{kHealthDrinkId, kHealthRestore},
                                          {21, kOpenChest},
                                          {11, kBoostOverTime},
                                          {12, kBoostOverTime},
                                          {31, kBoostOverTime},
                                          {32, kBoostOverTime},
                                          {41, kBoostOverTime},
                                          {42, kBoostOverTime},
                                          {51, kBoostOverTime}};
    for (const auto& [id, type] : needed) {
      const Drink* drink = content_.drinks.Find(id);
      // Moves on to the next drink, because the tests below dereference this one.
      if (!Need(drink && drink->type == type, "drink {} must be there, and of type {}", id, type)) continue;
      Need(type != kBoostOverTime || (drink->paramInt > 0 && drink->paramDouble > 0),
           "drink {} needs a duration and a strength", id);
      // Tighter than the test above: a bonus of 0.5 is a valid strength for the other boosts, but
      // not for this drink.
      Need(id != 51 || drink->paramDouble >= 1, "drink 51 needs a weight bonus of 1 or more");
      // The item type has to be compared as well, because an id is unique only within its own
      // catalogue.
      Need(any_of(content_.recipes.items, [&](auto& r) { return r.to_type == kDrink && r.to_id == drink->id; }),
           "drink {} has no recipe", id);
    }
  }

  void CheckRecipes() {
    NeedDistinctIds(content_.recipes.items, "recipe");
    for (const Recipe& recipe : content_.recipes.items) {
      Need(recipe.buyForCurrency == 1 || recipe.buyForCurrency == 2, "recipe {} needs buyForCurrency 1 or 2",
           recipe.id);
      Need(content_.FindItem(recipe.to_type, recipe.to_id), "recipe {} makes an unknown item", recipe.id);
      // Holds pairs of type and id, so an ingredient and a cookie with the same id are two
      // different inputs, while one item split over two inputs is reported whatever the amounts.
      std::set<std::pair<int, int>> seen;
      for (const ItemStack& input : recipe.Inputs()) {
        Need(content_.FindItem(input.itemType, input.itemId) && input.amount > 0,
             "recipe {} has an input that is neither a catalogue item nor unused (type and id -1)", recipe.id);
        Need(seen.emplace(input.itemType, input.itemId).second, "recipe {} takes one item twice", recipe.id);
      }
    }
  }

  void CheckTutorialRecipe() {
    const Recipe* recipe = content_.TutorialRecipe();
    // A null recipe means none or a tie for first place; either way there is no single recipe to
    // examine further.
    if (!Need(recipe, "one level-1 cookie recipe must sort before all others: it is the tutorial's")) return;
    Need(all_of(recipe->Inputs(), [](auto& input) { return input.itemType == kIngredient; }),
         "the tutorial recipe must take ingredients only");

    const Cookie* cookie = content_.cookies.Find(recipe->to_id);
    // Nothing is reported here, since CheckRecipes already looks up what each recipe makes.
    if (!cookie) return;
    // Does not ask whether the action is used, so a positive HP magnitude is refused even with a
    // duration of 0.
    const auto heals = [](const FightAction& action) { return action.stat.starts_with("HP") && action.magnitude > 0; };
    // Any target other than the opponent is taken to be the eater.
    const auto hitsTheEater = [](const FightAction& action) {
      return IsUsed(action) && action.target != kTargetOpponent;
    };
    const auto buffsTheEater = [&](const FightAction& action) {
      return hitsTheEater(action) && (action.stat == "ATK" || action.stat == "DEF" || action.stat == "LCK");
    };
    Need(!any_of(cookie->Actions(), heals), "the tutorial's cookie must not heal");
    // An ATK, DEF or LCK action on the eater counts in any of the four places; other stats count
    // only in the two delayed ones. So ATK with a duration of 3 and target 1 passes even as
    // action1_instant.
    Need(any_of(cookie->Actions(), buffsTheEater) || hitsTheEater(cookie->action1_delayed) ||
             hitsTheEater(cookie->action2_delayed),
         "the tutorial's cookie must leave a lasting effect on the eater");
  }

  void CheckSlotPrices(std::string_view name, const std::vector<Currencies>& prices) {
    // 14 slots bought in pairs make 7 entries. Entries 0 and 1, for boxes of 0 and 2 slots, must
    // exist but may hold anything; entry 2, the price of slots 5 and 6, is the first to be
    // checked.
    constexpr int kEntries = kMaxBoxSlots / kSlotsPerPurchase, kUnusedEntries = 2;
    Need(prices.size() == kEntries && all_of(prices | std::views::drop(kUnusedEntries), HasOneCurrency),
         "{} needs {} entries, in one currency each", name, kEntries);
  }

  void CheckGoods(const Offer& offer) {
    // Compares with default goods, so an offer passes as soon as any one part of it differs.
    Need(offer.goods != Goods(), "offer {} gives nothing", offer.id);
    for (const ItemStack& item : offer.goods.items) {
      Need(content_.FindItem(item.itemType, item.itemId), "offer {} gives an unknown item", offer.id);
    }
  }

  void CheckStore() {
    const auto& lists = content_.storeOffers.items;
    constexpr std::array kListTypes{1, 2, 3, 4};
    // Returning here is what makes the fixed indexes lists[2] and lists[3] below valid.
    if (!Need(std::ranges::equal(lists, kListTypes, {}, &OfferList::offersListType),
              "the store needs four lists, of types 1 to 4 in that order")) {
      return;
    }

    // The lists are joined because offer ids must differ across the whole store: FindStoreOffer
    // takes an id and no list.
    std::vector<Offer> offers;
    for (const OfferList& list : lists) {
      NeedAllLanguages(list.captions, "store list", list.offersListType);
      offers.insert(offers.end(), list.offers.begin(), list.offers.end());
    }
    NeedDistinctIds(offers, "offer");
    for (const Offer& offer : offers) {
      CheckGoods(offer);
      Need(offer.payment != Payment::None, "offer {} has no price", offer.id);
    }

    const auto& slotOffers = lists[2].offers;
    // Index 2 is the list of type 3. The goods must equal one monster slot exactly, so a bundle
    // with anything added fails.
    Need(!slotOffers.empty() && slotOffers[0].goods == Goods{.monsterSlots = 1} && slotOffers[0].price.currency2 > 0,
         "store list 3 must start with one monster slot for mutagens");

    const auto isRealMoney = [](const Offer& offer) { return offer.payment == Payment::RealMoney; };
    // An offer with maxPurchases 0 counts neither as unlimited here nor as limited below.
    auto unlimited = offers | std::views::filter([](auto& offer) { return offer.maxPurchases < 0; });
    Need(any_of(unlimited, [](auto& o) { return o.goods.currencies.currency1 > 0 && o.price.currency2 > 0; }),
         "the store needs an unlimited offer of coins for mutagens");
    Need(any_of(unlimited, isRealMoney), "the store needs an unlimited offer for real money");
    Need(any_of(unlimited, [](auto& offer) { return offer.payment == Payment::Advert; }),
         "the store needs an unlimited offer for an advert");
    // Taken from list 4 alone, not from the joined offers. The real-money offer may be one of the
    // two that are needed.
    auto limited = lists[3].offers | std::views::filter([](auto& offer) { return offer.maxPurchases > 0; });
    Need(std::ranges::distance(limited) >= 2 && any_of(limited, isRealMoney),
         "store list 4 needs two limited offers, one of them for real money");
  }

  void CheckDailyOffers() {
    constexpr int kDaysPerList = 7;
    Need(!content_.dailyOffers.items.empty(), "there is no daily list");
    for (int index = 0; const OfferList& list : content_.dailyOffers.items) {
      // The size test guards offers[0]. The index is raised on every pass, even when nothing is
      // reported, because Need's arguments are always evaluated; it counts from 0.
      Need(list.offers.size() == kDaysPerList && list.offers[0].goods.currencies.currency1 > 0,
           "daily list {} needs {} offers, the first giving coins", index++, kDaysPerList);
      for (const Offer& offer : list.offers) {
        CheckGoods(offer);
        Need(offer.goods.monsterSlots == 0, "daily offer {} must not give monster slots", offer.id);
      }
    }
  }

  // Only a reference, so the content must outlive the Checker.
  const Content& content_;
  std::vector<std::string> problems_;
};

}  // namespace

// An empty result means that the pack keeps every rule.
std::vector<std::string> CheckContent(const Content& content) { return Checker(content).Run(); }

}  // namespace fk::server
