// The content pack. The backend serves its lists as they are written; the records here hold only the members that
// its own rules and its check of the pack look at.
#pragma once

#include <algorithm>
#include <array>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "server/goods.h"
#include "server/record_json.h"

namespace fk::server {

// By language code.
using Texts = std::map<std::string, std::string>;

inline constexpr int kMonsterCount = 42;
inline constexpr std::array kStarterIds{1, 13, 14};
inline constexpr int kHealthDrinkId = 1;
inline constexpr int kMaxBoxSlots = 14;
inline constexpr int kSlotsPerPurchase = 2;

// Drink types.
inline constexpr int kHealthRestore = 1;
inline constexpr int kOpenChest = 2;
inline constexpr int kBoostOverTime = 3;

struct Monster {
  int id, type;
  std::string name;
  int priceCurrency1, priceCurrency2;
  int chanceToGenerate, generateFromUserLevel;
  int ability1, ability2, ability3;
  int health, healthIncrease;

  Currencies Price() const { return {priceCurrency1, priceCurrency2}; }
  std::array<int, 3> DefaultAbilities() const { return {ability1, ability2, ability3}; }
};
BOOST_DESCRIBE_STRUCT(Monster, (),
                      (id, type, name, priceCurrency1, priceCurrency2, chanceToGenerate, generateFromUserLevel,
                       ability1, ability2, ability3, health, healthIncrease))

struct FightAction {
  std::string stat;
  int target, duration;
  double magnitude, magnitudeRange;
};
BOOST_DESCRIBE_STRUCT(FightAction, (), (stat, target, duration, magnitude, magnitudeRange))

struct Castable {
  FightAction action1_instant, action1_delayed, action2_instant, action2_delayed;

  std::array<FightAction, 4> Actions() const {
    return {action1_instant, action1_delayed, action2_instant, action2_delayed};
  }
};
BOOST_DESCRIBE_STRUCT(Castable, (), (action1_instant, action1_delayed, action2_instant, action2_delayed))

struct Ability : Castable {
  int id, type, initCD, availableFromLevel;
  Texts names;
};
BOOST_DESCRIBE_STRUCT(Ability, (Castable), (id, type, initCD, availableFromLevel, names))

struct OtherItem {
  int id, priceCurrency1, priceCurrency2;
};
BOOST_DESCRIBE_STRUCT(OtherItem, (), (id, priceCurrency1, priceCurrency2))

struct Item {
  int id, rarity, availableFromLevel;
  double priceCurrency1, priceCurrency2;
  Texts names;
};
BOOST_DESCRIBE_STRUCT(Item, (), (id, rarity, availableFromLevel, priceCurrency1, priceCurrency2, names))

struct Cookie : Item, Castable {};
BOOST_DESCRIBE_STRUCT(Cookie, (Item, Castable), ())

struct Drink : Item {
  int type, paramInt;
  double paramDouble;
};
BOOST_DESCRIBE_STRUCT(Drink, (Item), (type, paramInt, paramDouble))

struct Recipe {
  int id, availableFromLevel, sortingOrder, buyForCurrency;
  int from1_type, from1_id, from1_count;
  int from2_type, from2_id, from2_count;
  int from3_type, from3_id, from3_count;
  int to_type, to_id;

  // Without the unused ones, whose type and id are both -1.
  std::vector<ItemStack> Inputs() const;
};
BOOST_DESCRIBE_STRUCT(Recipe, (),
                      (id, availableFromLevel, sortingOrder, buyForCurrency, from1_type, from1_id, from1_count,
                       from2_type, from2_id, from2_count, from3_type, from3_id, from3_count, to_type, to_id))

enum class Payment { None, Currencies, RealMoney, Advert };

struct Offer {
  int id = 0;
  // Negative for no limit.
  int maxPurchases = -1;
  Goods goods;
  Payment payment = Payment::None;
  Currencies price;
};

struct OfferList {
  int offersListType = 0;
  Texts captions;
  std::vector<Offer> offers;
};

template <typename Record>
struct Catalogue {
  int version = 0;
  std::vector<Record> items;
  // The items as they travel.
  Json served;

  const Record* Find(int id) const {
    const auto found = std::ranges::find(items, id, &Record::id);
    return found == items.end() ? nullptr : &*found;
  }
};

struct Content {
  // Throws std::runtime_error, listing what is wrong, unless the pack is whole and keeps every rule of CheckContent.
  static Content Load(const std::filesystem::path& folder);

  const Item* FindItem(int itemType, int id) const;
  const Offer* FindStoreOffer(int id) const;
  // The level-1 cookie recipe that sorts first. Null if there is none, or a tie.
  const Recipe* TutorialRecipe() const;
  // By file name.
  std::map<std::string, int> Versions() const;

  Catalogue<Monster> monsters;
  Catalogue<Ability> abilities;
  Catalogue<OtherItem> otherItems;
  Catalogue<Item> ingredients;
  Catalogue<Cookie> cookies;
  Catalogue<Drink> drinks;
  Catalogue<Recipe> recipes;
  Catalogue<OfferList> storeOffers;
  Catalogue<OfferList> dailyOffers;
  // Entry k is the price of the pair that a box of 2k slots gets next.
  std::vector<Currencies> cookieSlotPrices;
  std::vector<Currencies> drinkSlotPrices;
  int challengesVersion = 1;
  std::string challengesJSON = "[]";
};

// One line for each thing that the game relies on and the pack does not give.
std::vector<std::string> CheckContent(const Content& content);

}  // namespace fk::server
