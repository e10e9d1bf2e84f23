// What the screens take for granted of the catalogue that the backend serves.
#include <algorithm>

#include "backend/action_steps.h"
#include "fight/fight_action.h"
#include "records/ability.h"
#include "records/item.h"
#include "records/monster.h"
#include "records/recipe.h"
#include "records/user_currencies.h"
#include "screens/crafting_screen_actions.h"
#include "tests/support/monster_screens_test.h"

namespace fk {
namespace {

using Catalogue = MonsterScreensTest;

constexpr int kHealthDrink = 1;

// A price counts from 1 upwards and exactly one of the two must count: 10 and 0 pass, while 10 and
// 5, 0 and 0, or 0.5 and 0 fail.
bool HasOnePrice(double coins, double mutagens) { return (coins >= 1) != (mutagens >= 1); }

// Keeps the recipes that make this kind of item and are available at the given level, then sorts
// them with the crafting screen's own comparator, so that a position in the result can stand for a
// position on the screen.
RecordList<Recipe> RecipesFor(ItemType kind, int maxLevel) {
  RecordList<Recipe> recipes;
  for (const auto& recipe : AllPersistentInfo::instance().allRecipes_list) {
    if (recipe->to_type == kind && recipe->IsAvailable(maxLevel)) recipes.push_back(recipe);
  }
  std::ranges::sort(recipes, CraftingScreenActions::recipeListSorter);
  return recipes;
}

TEST_F(Catalogue, SellsTheHealthDrinkForCoinsFromTheFirstLevel) {
  EXPECT_EQ(store().allItemDrinks.at(kHealthDrink)->type, DrinkType::HealthRestore);
  const auto recipes = RecipesFor(ItemType::Drink, 1);
  EXPECT_TRUE(std::ranges::any_of(recipes, [](const auto& recipe) {
    return recipe->to_id == kHealthDrink && recipe->buyForCurrency == Money::kCoins;
  }));
  for (const int healing : {11, 12}) EXPECT_GT(store().allItemDrinks.at(healing)->paramDouble, 0) << healing;
  for (const int experience : {31, 32}) {
    EXPECT_TRUE(std::ranges::any_of(store().allRecipes_list, [&](const auto& recipe) {
      return recipe->to_type == ItemType::Drink && recipe->to_id == experience;
    })) << experience;
  }
}

TEST_F(Catalogue, OffersTheTutorialsCookieInTheFirstRowsWithAnEffectThatLasts) {
  const auto recipes = RecipesFor(ItemType::Cookie, 1);
  // A cookie qualifies if its instant action touches another stat than HP, or lowers HP: HP with
  // -5 qualifies, HP with 5 does not. An id without a cookie gives false instead of a null
  // dereference.
  const auto isNoHeal = [](const auto& recipe) {
    const auto cookie = Item::GetItem<ItemCookie>(recipe->to_id);
    return cookie && (cookie->action1_instant.stat() != "HP" || cookie->action1_instant.magnitude < 0);
  };
  const auto first = std::ranges::find_if(recipes, isNoHeal);
  // Has to stop the test on failure, as the iterator is dereferenced below.
  ASSERT_NE(first, recipes.end());
  // Positions 0 to 3 pass, which is two rows of two cards; position 4 fails.
  EXPECT_LT(first - recipes.begin(), 2 * 2);
  EXPECT_GE(Item::GetItem<ItemCookie>((*first)->to_id)->action1_instant.duration, 2);
}

TEST_F(Catalogue, PricesEveryInputInItsRecipesCurrency) {
  for (const auto& recipe : store().allRecipes_list) {
    for (const Recipe::Input& input : recipe->inputs()) {
      // A negative id or type marks an input place that the recipe leaves unused.
      if (input.id < 0 || static_cast<int>(input.type) < 0) continue;
      const auto item = Item::GetItem(input.id, input.type);
      ASSERT_TRUE(item) << "recipe " << recipe->id;
      // The item is checked only in the currency of the recipe that needs it, so an ingredient
      // used by both coin and mutagen recipes needs both prices.
      const double price = recipe->buyForCurrency == Money::kCoins ? item->priceCurrency1 : item->priceCurrency2;
      EXPECT_GT(price, 0) << "recipe " << recipe->id << ", input " << input.id;
    }
  }
}

TEST_F(Catalogue, PricesMonstersAndSlotPairsInOneCurrency) {
  for (const auto& monster : store().allMonsters_list) {
    EXPECT_TRUE(HasOnePrice(monster->priceCurrency1, monster->priceCurrency2)) << monster->id;
  }
  // The lists are optional, hence the two dereferences below: one for the pointer, one for the
  // optional. Presence is asserted before the size is read.
  for (const auto* prices : {&store().cookieSlotPrices, &store().drinkSlotPrices}) {
    ASSERT_TRUE(prices->has_value());
    ASSERT_EQ((*prices)->size(), 7u);
    // The first two pairs come with the account.
    for (size_t pair = 2; pair < (*prices)->size(); ++pair) {
      const UserCurrencies& price = *(**prices)[pair];
      EXPECT_TRUE(HasOnePrice(price.currency1, price.currency2)) << pair;
    }
  }
}

TEST_F(Catalogue, HasAbilitiesOfEveryKind) {
  // The kinds are listed by hand, so a kind added to the enum is not checked until it is added
  // here.
  for (const TAbilityType kind :
       {TAbilityType::Force, TAbilityType::Fear, TAbilityType::Toxic, TAbilityType::Electric}) {
    EXPECT_TRUE(std::ranges::any_of(store().allAbilities, [&](const auto& entry) {
      return entry.second->type == kind;
    })) << static_cast<int>(kind);
  }
}

}  // namespace
}  // namespace fk
