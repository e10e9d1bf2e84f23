#pragma once

namespace fk {

enum class ItemType { Ingredient = 1, Cookie = 2, Drink = 3 };

// As analytics events spell it.
constexpr const char* ItemTypeName(ItemType type) {
  return type == ItemType::Ingredient ? "Ingredient" : type == ItemType::Cookie ? "Cookie" : "Drink";
}

struct ItemAmount {
  int itemId = 0;
  ItemType itemType{};
  int count = 0;
};

enum class DrinkType { HealthRestore = 1, OpenChest = 2, BoostOverTime = 3 };

// The catalogue ids of the drinks that the game refers to.
enum class DrinkIDs {
  DefaultMonsterHealthRestore = 1,
  HealOverTimeSmall = 11,
  HealOverTimeLarge = 12,
  ChestOpener_lvl1 = 21,
  XpOverTimeSmall = 31,
  XpOverTimeMedium = 32,
  CoinsOverTimeSmall = 41,
  CoinsOverTimeMedium = 42,
  ScanImprovement = 51,
};

constexpr bool operator==(int itemId, DrinkIDs drink) { return itemId == static_cast<int>(drink); }

enum class ItemBoxType { CookieBox = 1, DrinkBox = 2 };

constexpr const char* ItemBoxName(ItemBoxType box) { return box == ItemBoxType::CookieBox ? "CookieBox" : "DrinkBox"; }

// The values are the weights of random picks.
enum class Rarity { Legendary = 1, Rare = 4, Uncommon = 9, Common = 15 };

}  // namespace fk
