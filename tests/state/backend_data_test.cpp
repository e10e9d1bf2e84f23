// How the backend's two answers are taken into the store.
#include <nlohmann/json.hpp>

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/json.h"
#include "records/ability.h"
#include "records/companion.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/catalogue_update.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::Key;
using testing::UnorderedElementsAre;

// Each test starts from a small store whose values differ from those in the answers, so an
// assertion can tell which side won: the device id is "old" here and "d1" in an answer.
class BackendData : public StoreTest {
 protected:
  BackendData() {
    UseStore(R"({"userInfo":{"deviceId":"old"},"prevUserDataUpdateTimestamp":77,"prevChallengesUpdateTimestamp":50,
      "allMonsters_list":[{"id":1},{"id":2},{"id":3},{"id":4}],"allMonstersVersion":3,
      "allItemIngredients_list":[{"id":1}],"allItemCookies_list":[{"id":1}],"allItemsVersion":3,
      "drinkSlotPrices":[{}],
      "userOwnedMonsters_list":[{"monsterId":1,"currentHealth":11.0,"currentHealthSetTime":"2025-05-14T09:05:00Z"}],
      "userDiscoveredMonsters_list":[{"monsterId":1}]})");
  }

  static GeneralDataResponse General(std::string_view json) { return FromJson<GeneralDataResponse>(json); }

  // A sound answer with these members changed; null removes one.
  static bool Merge(std::string_view changes) {
    // A complete answer, so that a test names only what it changes. In a merge patch objects are
    // merged member by member and arrays are replaced whole: {"userInfo":{"monsterSlots":3}} keeps
    // "d1" and the progress of 17, while a new userOwnedMonsters list drops the old one.
    Json answer = ParseJson(R"({"userInfo":{"deviceId":"d1","tutorialProgress":17},
      "userCurrencies":{"currency1":9,"currency2":0},"userDiscoveredMonsters":[{"monsterId":1}],
      "userOwnedMonsters":[{"monsterId":1}],
      "userOwnedItemIngredients":[],"userOwnedItemCookies":[],"userOwnedItemDrinks":[]})");
    answer.merge_patch(ParseJson(changes));
    // The patched answer is written out and read again as a record, so a removed member arrives as
    // one that was never sent. The result is false when the answer is refused.
    return BackendCalls::instance().Callback_GetUserInfo_initial(FromJson<UserDataResponse>(ToJson(answer)));
  }
};

TEST_F(BackendData, CurrentCataloguesAreLeftAlone) {
  const auto monster = store().allMonsters.at(1);
  // What counts is whether items came, not the version: the cookies claim 9 against the stored 3,
  // but with an empty list they replace nothing, and recipes without a list leave their version at
  // -1. The result is false because no catalogue changed.
  EXPECT_FALSE(ApplyCatalogues(store(), General(R"({"monstersInfo":{"version":0,"items":[]},"recipesInfo":{"version":5},
    "itemIngredientsInfo":{"version":0,"items":[]},"itemCookiesInfo":{"version":9,"items":[]},"luckPointImpact":0.5})")));
  EXPECT_EQ(store().allMonsters.at(1), monster);
  EXPECT_EQ(store().allItemCookies.size(), 1);
  EXPECT_EQ(store().allRecipesVersion, -1);

  // Values outside the catalogues are taken all the same. That includes absence: the store was set
  // up with drink slot prices, and an answer without them leaves none.
  EXPECT_EQ(store().luckPointImpact, 0.5f);
  EXPECT_EQ(store().defaultMonster3Id, 3);
  EXPECT_EQ(store().allCompanions.at(20)->name, "Companion #20");
  EXPECT_EQ(store().drinkSlotPrices, std::nullopt);
}

TEST_F(BackendData, NewCataloguesReplaceTheOldInTheBackendsOrder) {
  EXPECT_TRUE(ApplyCatalogues(store(), General(R"({
    "monstersInfo":{"version":1,"items":[{"id":43},{"id":9},{"id":42},{"id":5}]},
    "abilitiesInfo":{"version":0,"items":[{"id":8},{"id":2}]},
    "itemIngredientsInfo":{"version":4,"items":[{"id":6}]},"itemDrinksInfo":{"version":0,"items":[{"id":7}]}})")));
  // Monster 43 is dropped and the other three keep the order of the answer, so the first default
  // monster is 9 and not the lowest id. Version 1 replaces the stored 3 because items came with
  // it.
  EXPECT_THAT(store().allMonsters, ElementsAre(Key(9), Key(42), Key(5)));
  EXPECT_EQ(store().defaultMonster1Id, 9);
  EXPECT_THAT(store().allAbilities, ElementsAre(Key(8), Key(2)));
  EXPECT_EQ(store().allItemsVersion, 4);
  // The kinds of item share one version but are replaced separately: cookies were not in the
  // answer and stay, although the version rises to 4.
  EXPECT_THAT(store().allItemCookies, ElementsAre(Key(1)));
  EXPECT_THAT(store().allItemDrinks, ElementsAre(Key(7)));

  MarkIncompleteCatalogues(store());
  EXPECT_EQ(store().allMonstersVersion, -1);
  EXPECT_EQ(store().allItemsVersion, 4);
}

TEST_F(BackendData, CataloguesOutsideTheContractAreRefused) {
  EXPECT_EQ(FindCatalogueFault(store(), General("{}")), std::nullopt);
  // In the first answer 43 is an id that ApplyCatalogues drops, which would leave two monsters.
  // The others repeat a key: a monster's id, a drink's id and an offer list's type.
  for (const char* answer :
       {R"({"monstersInfo":{"version":1,"items":[{"id":1},{"id":2},{"id":43}]}})",
        R"({"monstersInfo":{"version":1,"items":[{"id":1},{"id":2},{"id":2}]}})",
        R"({"itemDrinksInfo":{"version":1,"items":[{"id":1},{"id":1}]}})",
        R"({"storeOffersInfo":{"version":1,"items":[{"offersListType":2},{"offersListType":2}]}})"}) {
    EXPECT_NE(FindCatalogueFault(store(), General(answer)), std::nullopt) << answer;
  }
  // The same empty answer passes above, where the store already has catalogues, and is a fault
  // here, where an empty save has none to fall back on.
  EXPECT_NE(FindCatalogueFault(ReadSave("{}"), General("{}")), std::nullopt);
}

TEST_F(BackendData, TheMergeTakesTheBackendsAccountAndDropsWhatTheCataloguesLack) {
  store().currentUserMonster = 3;
  ASSERT_TRUE(Merge(R"({"userInfo":{"monsterSlots":3},"userDiscoveredMonsters":[{"monsterId":4},{"monsterId":99}],
    "userOwnedMonsters":[{"monsterId":4},{"monsterId":99},{"monsterId":2},{"monsterId":3},{"monsterId":1}],
    "userOwnedItemCookies":[{"itemId":5,"count":1},{"itemId":1,"count":2}]})"));
  EXPECT_EQ(store().userInfo->deviceId, "d1");
  EXPECT_EQ(store().currency1.intValue(), 9);
  // Monster 99 is unknown and takes no slot, so 4, 2 and 3 fill the three slots and 1, the last in
  // the answer, is left out.
  EXPECT_THAT(store().userOwnedMonsters, UnorderedElementsAre(Key(2), Key(3), Key(4)));
  EXPECT_THAT(store().userDiscoveredMonsters, ElementsAre(Key(4)));
  EXPECT_TRUE(Logged("monster 99 is not in the catalogue"));
  // This is a position in the list, not an id: three monsters have positions 0 to 2, so 3 falls
  // back to 0 although a monster with id 3 is owned.
  EXPECT_EQ(store().currentUserMonster, 0);
  // The list and the map must hold the same cookie, or a change made through one would not show in
  // the other. Cookie 5 is gone because the catalogue lacks it.
  EXPECT_THAT(store().userOwnedItemCookies_list, ElementsAre(store().userOwnedItemCookies.at(1)));
  EXPECT_EQ(store().userOwnedCompanions_list.size(), 18);
  EXPECT_FALSE(store().userOwnedCompanions.contains(5) || store().userOwnedCompanions.contains(9));
}

TEST_F(BackendData, TheLaterHealthWins) {
  const auto healthAfter = [&](std::string_view backendTime) {
    Merge(fmt::format(R"({{"userOwnedMonsters":[{{"monsterId":1,"currentHealth":70.0,"currentHealthSetTime":"{}"}}]}})",
                      backendTime));
    return store().userOwnedMonsters.at(1)->currentHealth;
  };
  EXPECT_EQ(healthAfter("2025-05-14T09:00:00Z"), 11);
  // The order of these calls matters. The store's health dates from 09:05, and had the first merge
  // put the backend's 09:00 in its place, 09:02 would now win.
  EXPECT_EQ(healthAfter("2025-05-14T09:02:00Z"), 11);
  EXPECT_EQ(healthAfter("2025-05-14T09:10:00Z"), 70);
}

TEST_F(BackendData, ASecondMonsterIsKeptAndFinishesItsTutorial) {
  store().currentUserMonster = 1;
  Merge(R"({"userInfo":{"tutorialProgress":2,"totalUserXp":5},"userOwnedMonsters":[{"monsterId":1},{"monsterId":2}]})");
  EXPECT_EQ(store().userOwnedMonsters.size(), 2);
  EXPECT_EQ(store().currentUserMonster, 1);
  // The progress is a set of bits: the backend sends 2 and the merge adds 1 and 16, which makes
  // 19.
  EXPECT_EQ(store().userInfo->tutorialProgress, 1 | 2 | 16);
}

TEST_F(BackendData, OnlyNewerChallengeStateIsTakenAndInDeviceTime) {
  TimeDelta::SetTimeDelta(100);
  Merge(R"({"userChallenges":{"prevUpdateTimestamp":50,"randomChallengeCountUpdateTimestamp":1000}})");
  // The stored stamp is 50, so an equal one is not newer and the whole challenge state is passed
  // over; 51 is taken.
  EXPECT_EQ(store().randomChallengeCountUpdateTimestamp, std::nullopt);
  Merge(R"({"userChallenges":{"prevUpdateTimestamp":51,"randomChallengeCountUpdateTimestamp":1000}})");
  // Stamps come in the backend's time and are kept in the phone's, so the difference of 100 is
  // taken off: 1000 becomes 900.
  EXPECT_EQ(store().randomChallengeCountUpdateTimestamp, 900);
  EXPECT_EQ(store().prevChallengesUpdateTimestamp, 51);
  // A stamp before the calendar counts from its beginning.
  Merge(R"({"userChallenges":{"prevUpdateTimestamp":52,"randomChallengeCountUpdateTimestamp":-9223372036854775808}})");
  // The lowest 64-bit number is raised to 0 before the 100 is taken off. Subtracting from it
  // directly would overflow.
  EXPECT_EQ(store().randomChallengeCountUpdateTimestamp, -100);
}

TEST_F(BackendData, UserDataOutsideTheContractChangesNothing) {
  for (const char* changes : {R"({"userInfo":null})", R"({"userCurrencies":null})", R"({"userOwnedItemDrinks":null})",
                              R"({"userOwnedMonsters":[{"monsterId":2},{"monsterId":2}]})"}) {
    EXPECT_FALSE(Merge(changes)) << changes;
    EXPECT_EQ(store().userInfo->deviceId, "old");
    EXPECT_EQ(store().currency1.intValue(), 0);
    EXPECT_THAT(store().userOwnedMonsters, ElementsAre(Key(1)));
    // The stamp is the exception to "nothing": the fixture's save says 77, and 0 is expected here.
    EXPECT_EQ(store().prevUserDataUpdateTimestamp, 0);
  }
  // Four refusals in a row leave one dialog, not a stack of them.
  EXPECT_THAT(DialogsManager::instance().activeDialogs(), testing::SizeIs(1));
}

}  // namespace
}  // namespace fk
