/*
 * Runs the records of the catalogue against a small store given as JSON. Each test starts from
 * that store and looks items and recipes up in it, changes owned counts or draws random items, or
 * reads single records from JSON and writes them back. Names, lookups and owned counts all go
 * through the shared store, so its language, its status and its absence change their results.
 * Tests that replace the random source put it back before they end.
 */
#include "engine/random.h"
#include "records/ability.h"
#include "records/recipe.h"
#include "records/serialization_helper.h"
#include "records/user_info.h"
#include "store/store_offer.h"
#include "tests/support/store_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::Not;

// The catalogue that each test starts from. Its gaps are used by the tests: ingredient 5 has no
// names, ingredient 4 has no German one, and recipe 9 refers to an ingredient 77 that is not
// listed.
class CatalogueRecords : public StoreTest {
 protected:
  CatalogueRecords() {
    UseStore(R"({"language":"DE",
      "allItemIngredients_list":[
        {"id":3,"rarity":15,"priceCurrency1":10.0,"priceCurrency2":4.0,"availableFromLevel":1,"names":{"EN":"Moss","DE":"Moos"}},
        {"id":4,"rarity":9,"availableFromLevel":5,"names":{"FR":"Sel","EN":"Salt"}},
        {"id":5,"rarity":1,"availableFromLevel":1}],
      "allItemCookies_list":[{"id":3}],
      "allItemDrinks_list":[{"id":1,"type":1},{"id":11,"type":3,"descriptions":{"EN":"Heals."}}],
      "allRecipes_list":[
        {"id":9,"buyForCurrency":2,"from1_type":1,"from1_id":3,"from1_count":2,"from2_id":-1,"from2_count":5,
         "from3_type":1,"from3_id":77,"from3_count":1,"to_type":2,"to_id":3},
        {"id":2,"availableFromLevel":2,"to_type":2,"to_id":3},
        {"id":1,"to_type":2,"to_id":3},
        {"id":4,"to_type":1,"to_id":3}]})");
  }
};

TEST_F(CatalogueRecords, TextsFallBackToEnglishAndWaitForTheStore) {
  const auto moss = Item::GetItem(3, ItemType::Ingredient);
  // The store's language is DE, so the German name wins. Salt below has only French and English
  // names and falls back to English, and an item without names gives an empty text, not a failure.
  EXPECT_EQ(moss->name(), "Moos");
  EXPECT_EQ(Item::GetItem(4, ItemType::Ingredient)->name(), "Salt");
  EXPECT_EQ(Item::GetItem(5, ItemType::Ingredient)->name(), "");
  // A drink without a description of its own shows just the text of its type. Drink 11 has one,
  // which comes first, with a line break between the two.
  EXPECT_EQ(Item::GetItem(1, ItemType::Drink)->description(), Translate("DRINK_TYPE_DESCRIPTION_ONE_TIME"));
  EXPECT_EQ(Item::GetItem(11, ItemType::Drink)->description(),
            "Heals.\n" + Translate("DRINK_TYPE_DESCRIPTION_OVER_TIME"));

  // The item outlives the store here, and asking for its name must neither fail nor load a new
  // store.
  AllPersistentInfo::NullifyInstance();
  EXPECT_EQ(moss->name(), "");
  EXPECT_FALSE(AllPersistentInfo::isInstanceLoaded());
}

TEST_F(CatalogueRecords, LookupsGiveNothingUntilTheDataIsAvailable) {
  EXPECT_EQ(Item::GetItem(3, ItemType{4}), nullptr);
  // The records are still there, but the status alone makes lookups return null. An addition then
  // reports 0 as applied and creates no owned record.
  AllPersistentInfo::SetUserDataStatus(Status::NotAvailable);
  EXPECT_EQ(Item::GetItem<ItemCookie>(3), nullptr);
  EXPECT_EQ(Item::AddToOwnedCount(3, ItemType::Cookie, 1), 0);
  EXPECT_TRUE(store().userOwnedItemCookies_list.empty());
}

TEST_F(CatalogueRecords, OwnedCountsStayWithinTheirBoundsAndReportWhatWasApplied) {
  // The steps build on each other. A cookie count stops at 3, so adding 5 to 1 applies only 2, and
  // taking 4 from 3 applies -3. Adding INT_MAX to 105 ingredients must stop at INT_MAX without
  // overflowing. A used slot stands for a kind of item that is owned, however many there are.
  const struct {
    ItemType type;
    int add, applied, count, usedSlots;
  } steps[] = {{ItemType::Cookie, -3, 0, 0, 0},          {ItemType::Cookie, 1, 1, 1, 1},
               {ItemType::Cookie, 5, 2, 3, 1},           {ItemType::Cookie, -4, -3, 0, 0},
               {ItemType::Ingredient, 105, 105, 105, 1}, {ItemType::Ingredient, INT_MAX, INT_MAX - 105, INT_MAX, 1}};
  for (const auto& step : steps) {
    EXPECT_EQ(Item::AddToOwnedCount(3, step.type, step.add), step.applied);
    EXPECT_EQ(Item::GetOwnedItemCount(3, step.type), step.count);
    EXPECT_EQ(Item::GetUsedSlotsCount(step.type), step.usedSlots);
  }
  // The cookie's count went back to 0, yet its one record stays in the list and in the map.
  EXPECT_THAT(store().userOwnedItemCookies_list, testing::ElementsAre(store().userOwnedItemCookies.at(3)));
}

TEST_F(CatalogueRecords, RandomPicksFollowRarityAmongWhatTheLevelAllows) {
  std::map<int, int> picks;
  for (int draw = 0; draw < 16; ++draw) {
    // The midpoints of 16 equal slices between 0 and 1. At level 4 ingredient 4 is not yet
    // available, which leaves the rarities 15 and 1, so 15 slices fall to ingredient 3 and one to
    // ingredient 5.
    Random::Replace([draw] { return (draw + 0.5) / 16; });
    ++picks[Item::GetRandomItem<ItemIngredient>(4)->id];
  }
  EXPECT_EQ(picks, (std::map<int, int>{{3, 15}, {5, 1}}));

  int draws = 0;
  // Counts the draws and gives 0 each time. The two lookups that have nothing to choose from must
  // return null before they draw.
  Random::Replace([&] { return ++draws, 0.0; });
  EXPECT_EQ(Item::GetRandomItem<ItemIngredient>(0), nullptr);
  EXPECT_EQ(Item::GetRandomItem<ItemCookie>(1), nullptr);
  EXPECT_EQ(draws, 0);
  EXPECT_EQ(Item::GetNewRandomItem(store().allItemIngredients_list, 4), nullptr);
  // With a source that repeats itself the search ends with nothing after 15 draws instead of going
  // on forever.
  EXPECT_EQ(draws, 15);
  // The source refers to the local counter, so it has to go before the test returns.
  Random::Replace(nullptr);
}

TEST_F(CatalogueRecords, ARecipeChargesOnlyForWhatIsMissing) {
  const Recipe& recipe = *store().allRecipes.at(9);
  // Two of ingredient 3 at 4 each in currency 2 make 8. The part with id -1 and the unknown
  // ingredient 77 add nothing, whatever their counts. Owning one leaves 4 to pay, and owning more
  // than needed gives 0, not a negative cost.
  EXPECT_EQ(recipe.CostOfMissingItems(), 8);
  recipe.from1()->AddToOwnedCount(1);
  EXPECT_EQ(recipe.CostOfMissingItems(), 4);
  recipe.from1()->AddToOwnedCount(9);
  EXPECT_EQ(recipe.CostOfMissingItems(), 0);

  // Recipe 2 needs level 2 and recipe 4 makes another type of item. The other two come in the
  // order of the catalogue, not by id.
  EXPECT_THAT(Recipe::GetAvailableRecipesFor(*recipe.to()),
              testing::ElementsAre(store().allRecipes.at(9), store().allRecipes.at(1)));
}

TEST_F(CatalogueRecords, HashTextsAreExact) {
  // The ids of the parts are written as stored, so the missing part stays -1 and the unknown one
  // 77.
  EXPECT_EQ(store().allRecipes.at(9)->ToString(), "9,0,0,2,3,-1,77,3");
  EXPECT_EQ(FromJson<ItemDrink>(R"({"id":4,"priceCurrency1":150,"priceCurrency2":0.125,"rarity":9})").ToString(),
            "4,150.00,0.13,9");
  // The name in the store's language enters the text, so the text depends on that language.
  EXPECT_EQ(FromJson<Ability>(R"({"id":3,"names":{"EN":"Zap","DE":"Blitz"}})").ToString(), "3,Blitz");
  EXPECT_EQ(FromJson<Monster>(R"({"id":1,"priceCurrency1":2,"priceCurrency2":3,"chanceToGenerate":4})").ToString(),
            "1,2,3,4");
}

TEST_F(CatalogueRecords, CastablesTidyTheirCodesAndTreatAnAbsentActionAsNoEffect) {
  // The stat codes come with a trailing space, which is cut on reading. The delayed action has a
  // stat, a target and a duration but no magnitude, and counts as no action.
  const auto cookie = FromJson<ItemCookie>(R"({"action1_instant":{"stat":"HP ","target":1,"magnitude":5.0,"duration":1},
    "action1_delayed":{"stat":"ATK ","target":4,"duration":1},"action2_instant":null})");
  EXPECT_TRUE(cookie.HasHeal());
  EXPECT_FALSE(cookie.HasDamage());
  EXPECT_FALSE(cookie.HasBufDebuf());
  EXPECT_TRUE(cookie.action1_instant.hasAction());
  EXPECT_FALSE(cookie.action1_delayed.hasAction());
  EXPECT_THAT(ToJson(cookie), HasSubstr(R"("action1_instant":{"stat":"HP","target":1,"magnitude":5.0,)"));
  EXPECT_THAT(ToJson(cookie), Not(HasSubstr("action2")));
}

TEST_F(CatalogueRecords, AnAbilityUnlocksLaterForAMonsterThatItDoesNotSuit) {
  const auto fear = FromJson<Ability>(R"({"type":2,"availableFromLevel":20,"description":"ignored"})");
  // The same ability moves from level 20 to 29 for one type of monster and to 24 for another.
  EXPECT_EQ(fear.AvailableFromLevelAccordingToMonsterType(TMonsterType::Toxic), 29);
  EXPECT_EQ(fear.AvailableFromLevelAccordingToMonsterType(TMonsterType::Electric), 24);
  EXPECT_THAT(ToJson(fear), Not(HasSubstr("ignored")));
}

TEST_F(CatalogueRecords, TypedTextsKeepEachRecordsClass) {
  using namespace SerializationHelper;
  // The pointer is to the base class, so the type that is written must come from the object
  // itself. The info is JSON inside a string, hence the escaped quotes.
  std::shared_ptr<StoreGoodsBase> goods = std::make_shared<StoreGoodsCurrency1>(500);
  const std::string coins = R"({"type":"PersistentDataStructures.StoreGoodsCurrency1","info":"{\"amount\":500}"})";
  EXPECT_EQ(SerializeObjectWithType(goods), coins);

  const auto pack = std::make_shared<StoreGoodsPack>();
  pack->listOfItems = {std::make_shared<StoreGoodsCraftingItem>(3, ItemType::Drink, 2), goods};
  // A pack inside an offer makes the reading go down two levels. The casts below throw if a record
  // comes back as another class.
  const auto offer = FromJson<StoreOffer>(ToJson(StoreOffer{.getStoreGoods = pack}));
  EXPECT_EQ(offer.forStoreGoods, nullptr);
  const auto& items = dynamic_cast<StoreGoodsPack&>(*offer.getStoreGoods).listOfItems;
  ASSERT_EQ(items.size(), 2);
  EXPECT_EQ(dynamic_cast<StoreGoodsCraftingItem&>(*items[0]).itemType, ItemType::Drink);
  EXPECT_EQ(dynamic_cast<StoreGoodsCurrency1&>(*items[1]).amount(), 500);

  RecordList<StoreGoodsBase> list = items;
  const std::string withStranger = "[" + coins + R"(,{"type":"PersistentDataStructures.Monster","info":"{}"}])";
  DeserializeList(withStranger, list);
  EXPECT_EQ(list.size(), 1) << "goods of an unknown kind are left out";

  // The setting lives in a singleton, so it changes what the later calls do with the same text.
  Singleton<RecordTypes<StoreGoodsBase>>().skipsUnknownTypes = false;
  list = items;
  EXPECT_THROW(DeserializeList(withStranger, list), JsonError);
  // The two old goods are gone and the one read before the unknown type stays, so a failed read
  // does not restore the list.
  EXPECT_EQ(list.size(), 1);
  // A single object where a list is expected is an error, even though the object itself could be
  // read.
  EXPECT_THROW(DeserializeList(coins, list), JsonError);
}

}  // namespace
}  // namespace fk
