/*
 * Follows the player's own records: account, monsters, currencies and companions. The fixture
 * loads a store with one owned monster, and the tests set its health, move the clock and call
 * HealthRegen to see what has grown back. The catalogue entry supplies what the owned record
 * leaves open, the drink in the account changes the speed, and TimeDelta separates the server's
 * time from the local one. Other tests write records to JSON and back, where hidden or default
 * values could slip into the saved ones.
 */
#include <limits>

#include "engine/clock.h"
#include "engine/json.h"
#include "engine/singleton.h"
#include "records/companion.h"
#include "records/item_types.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_challenges.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "tests/support/store_test.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::Not;

// Sets up the one monster that most tests work on, with 100 health at level 1, 12 more for each
// further level and a catalogue entry that gives only its first ability.
class PlayerRecords : public StoreTest {
 protected:
  PlayerRecords() {
    UseStore(R"({"language":"EN","defaultPlayerName":"Brave Wizard",
      "allMonsters_list":[{"id":7,"name":"Fire Imp!","health":100,"healthIncrease":12,"ability1":4,"ability2":0}],
      "allItemDrinks_list":[{"id":11,"paramDouble":3.0}],
      "allCompanions_list":[{"id":1,"name":"One"}],
      "userOwnedMonsters_list":[{"monsterId":7}],"userDiscoveredMonsters_list":[{"monsterId":7}]})");
  }

  static OwnedMonster& imp() { return *store().userOwnedMonsters.at(7); }
  // Health and its time belong together: HealthRegen counts from that time, so setting the health
  // alone would add what grew back earlier.
  static void Wound(double health) {
    imp().currentHealth = health;
    imp().SetCurrentHealthSetTime(WallClock::UtcNow());
  }
  static void Pass(int seconds) { Singleton<Clock>().Move(seconds * kTicksPerSecond); }
};

TEST_F(PlayerRecords, HashTextsUseTheStoredValues) {
  UserInfo account("d1");
  account.totalUserXp = 1500;
  EXPECT_EQ(account.ToString(), "d1,,2,4,4,1500");
  EXPECT_EQ(UserCurrencies().ToString(), "450,25");
  EXPECT_EQ(UserChallenges().ToString(), "-1,0,[],[]");
  // The hash text holds the stored name, which is empty, and not the default name that is shown to
  // the player.
  EXPECT_EQ(imp().ToString(), "7,,0");
  EXPECT_EQ(imp().entityType(), "OwnedMonster0007");

  const OwnedMonsterUpdate update{.monsterId = 5, .currentHealth = 42.5f};
  // Fields that were not set stay empty in the hash text but keep their commas, while the JSON
  // leaves them out altogether.
  EXPECT_EQ(update.ToString(), "5,,,,,,,,,,42.5");
  EXPECT_EQ(ToJson(update), R"({"monsterId":5,"currentHealth":42.5})");
}

TEST_F(PlayerRecords, TheSecondSlotIsHiddenUntilItsTutorial) {
  UserInfo& account = *store().userInfo;
  EXPECT_EQ(account.monsterSlots(), 1);
  const std::string json = ToJson(account);
  // The JSON carries the visible number of slots, yet the record read from it has the same hash
  // text as a new account, so saving and loading does not lose the second slot.
  EXPECT_THAT(json, HasSubstr(R"("monsterSlots":1)"));
  EXPECT_EQ(FromJson<UserInfo>(json).ToString(), ",,2,4,4,0");

  // Only the second slot waits for the tutorial, as 3 is shown at once. After the tutorial even a
  // stored 0 counts as 2.
  account.SetMonsterSlots(3);
  EXPECT_EQ(account.monsterSlots(), 3);
  account.SetMonsterSlots(0);
  account.FinishTutorial(TutorialStates::BuySlot);
  EXPECT_EQ(account.monsterSlots(), 2);
}

TEST_F(PlayerRecords, AnAccountKeepsAbsentApartFromEmptyAndItsPurchasesInAString) {
  auto account = FromJson<UserInfo>(
      R"({"deviceId":"","storeOffers_maxPurchases":"{\"7\":1,\"12\":3}","tutorialProgress":-9223372036854775807})");
  // An empty id that was given stays an empty id. The absent display name falls back to the
  // store's default, which must not be written out as if the player had chosen it.
  EXPECT_EQ(account.deviceId, "");
  EXPECT_EQ(account.displayName(), "Brave Wizard");
  EXPECT_EQ(account.storeOffers_maxPurchases, (std::map<int, int>{{7, 1}, {12, 3}}));
  // The negative progress has just its highest and lowest bits set, so the sign must not get in
  // the way of reading it as flags.
  EXPECT_TRUE(account.HasFinishedTutorial(TutorialStates::F64));
  EXPECT_THAT(ToJson(account), HasSubstr(R"("storeOffers_maxPurchases":"{\"7\":1,\"12\":3}")"));
  EXPECT_THAT(ToJson(account), Not(testing::ContainsRegex("displayName|tosTimestamp|null")));

  // Reading into an account that already has purchases: null clears them instead of leaving the
  // old ones.
  FromJson(R"({"storeOffers_maxPurchases":null})", account);
  EXPECT_TRUE(account.storeOffers_maxPurchases.empty());
}

TEST_F(PlayerRecords, AMonsterTakesItsDerivedValuesFromTheCatalogue) {
  // Exactly the experience that level 4 asks for, which is still level 3, so the health is 100 + 2
  // * 12 = 124.
  imp().experience = 1121;
  imp().ability2 = 0;
  imp().ability3 = 9;
  EXPECT_EQ(imp().level(), 3);
  EXPECT_EQ(imp().maxHealth(), 124);
  // The first ability comes from the catalogue, the second is 0 in both places and becomes -1, and
  // the third is the monster's own.
  EXPECT_EQ((std::array{imp().ability1FinalId(), imp().ability2FinalId(), imp().ability3FinalId()}),
            (std::array{4, -1, 9}));
  // 31 is a quarter of 124 and still counts as tired, while anything above it does not.
  imp().currentHealth = 31;
  EXPECT_TRUE(imp().isTired());
  imp().currentHealth = 31.01;
  EXPECT_FALSE(imp().isTired());
  EXPECT_EQ(imp().baseMonster()->analyticsName(), "007_Fire_Imp_");
}

TEST_F(PlayerRecords, AnUnnamedMonsterIsSavedUnderItsDefaultName) {
  const std::string json = ToJson(imp());
  EXPECT_THAT(json, HasSubstr(R"("companionId":-1)"));
  // Writing the monster turns the default name into a stored one, so its hash text is no longer
  // the one from before the save.
  EXPECT_EQ(FromJson<OwnedMonster>(json).ToString(), "7,My Fire Imp!,0");
}

TEST_F(PlayerRecords, AMonsterWithoutACatalogueEntryIsHarmless) {
  auto stranger = FromJson<OwnedMonster>(R"({"monsterId":99})");
  EXPECT_EQ(stranger.baseMonster(), nullptr);
  EXPECT_EQ(stranger.displayName(), "");
  EXPECT_EQ(stranger.ability1FinalId(), -1);
  EXPECT_FALSE(stranger.HealthRegen(false));

  AllPersistentInfo::SetUserDataStatus(Status::NotAvailable);
  // Made while the data is not available. The failed lookup is not remembered, so the same record
  // finds its monster once the status changes.
  const DiscoveredMonster early(7);
  EXPECT_EQ(early.baseMonster(), nullptr);
  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  EXPECT_EQ(early.baseMonster(), store().allMonsters.at(7));
}

TEST_F(PlayerRecords, HealthReturnsAtHalfAPointASecondAndStopsWhenFull) {
  Wound(10);
  Pass(60);
  // 60 seconds at half a point give 30, on top of the 10 it had.
  EXPECT_TRUE(imp().HealthRegen(false));
  EXPECT_EQ(imp().currentHealth, 40);

  Pass(1000);
  imp().HealthRegen(false);
  EXPECT_EQ(imp().currentHealth, 100);
  const DateTime filledAt = imp().currentHealthSetTime();
  Pass(5);
  // At full health nothing is reported as changed and the time stays as it was.
  EXPECT_FALSE(imp().HealthRegen(false));
  EXPECT_EQ(imp().currentHealthSetTime(), filledAt);
}

TEST_F(PlayerRecords, AHealingDrinkSpeedsUpOnlyTheTimeThatItLasted) {
  // The server is an hour ahead of the local clock. The drink's end is in server time and the
  // health's time is local, so mixing them up would end the drink at the wrong moment.
  TimeDelta::SetTimeDelta(kTicksPerHour);
  const struct {
    int drinkId;
    int secondsLeft;
    double gain;
  } cases[] = {{11, 100, 30}, {11, 10, 20}, {11, -1, 10}, {12, 100, 10}, {31, 100, 10}};
  // Each case waits 20 seconds, which give 10 points without a drink and 30 with drink 11, which
  // triples the speed. With 10 seconds left it is 10 * 1.5 + 10 * 0.5 = 20. Drinks 12 and 31 are
  // not in the catalogue and change nothing.
  for (const auto& [drinkId, secondsLeft, gain] : cases) {
    Wound(0);
    store().userInfo->activeDrinkId = drinkId;
    store().userInfo->activeDrinkTimestamp = TimeDelta::ServerNow() + secondsLeft * kTicksPerSecond;
    Pass(20);
    imp().HealthRegen(false);
    EXPECT_EQ(imp().currentHealth, gain) << drinkId << " with " << secondsLeft << " s left";
  }
}

// Whatever the save or the backend said, the drink ends no earlier than the calendar begins and no later than it ends.
TEST_F(PlayerRecords, ADrinkStampBeyondTheCalendarEndsTheDrinkOrLetsItLast) {
  const struct {
    Ticks drinkEnd;
    Ticks delta;
    double gain;
  } cases[] = {{std::numeric_limits<Ticks>::min(), kTicksPerHour, 10},
               {std::numeric_limits<Ticks>::max(), -kTicksPerHour, 30}};
  // With these signs, taking the delta from the stamp would leave the 64-bit range. The smallest
  // stamp must count as a drink that is over and the largest as one that lasts all 20 seconds.
  for (const auto& [drinkEnd, delta, gain] : cases) {
    TimeDelta::SetTimeDelta(delta);
    Wound(0);
    store().userInfo->activeDrinkId = 11;
    store().userInfo->activeDrinkTimestamp = drinkEnd;
    Pass(20);
    imp().HealthRegen(false);
    EXPECT_EQ(imp().currentHealth, gain) << drinkEnd;
  }
}

TEST_F(PlayerRecords, TheHealthTimeIsReadAsAtMostADayOldAndATimeAheadOfTheClockCountsAsNow) {
  EXPECT_EQ(FromJson<OwnedMonster>(R"({"currentHealthSetTime":"2020-01-01T00:00:00Z"})").currentHealthSetTime(),
            WallClock::UtcNow().AddDays(-1));

  // Set while the clock stood ten years ahead, then the clock is set right.
  Singleton<Clock>().Skew(10 * 365 * kTicksPerDay);
  Wound(10);
  Singleton<Clock>().Skew(-10 * 365 * kTicksPerDay);
  // True although the health is still 10: the time ahead was replaced by the present one, and that
  // is a change too. From there the health grows as usual.
  EXPECT_TRUE(imp().HealthRegen(false));
  EXPECT_EQ(imp().currentHealth, 10);
  EXPECT_EQ(imp().currentHealthSetTime(), WallClock::UtcNow());
  Pass(60);
  imp().HealthRegen(false);
  EXPECT_EQ(imp().currentHealth, 40);

  // A fight sets the health at the right time, and the time ahead no longer holds it.
  Singleton<Clock>().Skew(10 * 365 * kTicksPerDay);
  Wound(50);
  Singleton<Clock>().Skew(-10 * 365 * kTicksPerDay);
  Wound(0);
  EXPECT_EQ(imp().currentHealthSetTime(), WallClock::UtcNow());
  Pass(20);
  imp().HealthRegen(false);
  EXPECT_EQ(imp().currentHealth, 10);
}

TEST_F(PlayerRecords, AnOpponentHasItsLevelAndAPointForEach) {
  const auto opponent = OwnedMonster::GetRandomStatsOwnedMonster(7, 25, "Mighty");
  EXPECT_EQ(opponent->level(), 25);
  // One point for each level, shared among three values however the draws fall, and none of them
  // is left at 0.
  EXPECT_EQ(opponent->attack + opponent->defence + opponent->luck, 25);
  EXPECT_GT(std::min({opponent->attack, opponent->defence, opponent->luck}), 0);
}

TEST_F(PlayerRecords, AnUnknownCompanionGetsAPlaceholder) {
  EXPECT_EQ(OwnedCompanion(1).baseCompanion()->name, "One");
  // An unknown companion gives a record that can be used at once, whereas an unknown monster gives
  // null.
  EXPECT_EQ(OwnedCompanion(2).baseCompanion()->name, "wut?");
  EXPECT_TRUE(Logged("not finished companions functionality (1)."));
}

}  // namespace
}  // namespace fk
