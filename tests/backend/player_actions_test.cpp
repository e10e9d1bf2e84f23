/*
 * Runs the player's actions against a test backend and checks that the game's own records and the
 * account agree afterwards. Most tests follow one pattern: start an action through the store or
 * the backend calls, let the fault settings or a scripted answer disturb it, then let Results
 * finish the work and compare the words reported. Actions often change the local records before
 * the answer arrives, so many checks stand deliberately before Results, and others verify that a
 * refusal undoes the change. The challenge tests at the end do the same for a sync that can be
 * held, given up and resumed.
 */
#include "core/internet_connectivity_manager.h"
#include "engine/clock.h"
#include "engine/random.h"
#include "exploration/place.h"
#include "records/ability.h"
#include "records/recipe.h"
#include "records/user_challenges.h"
#include "tests/backend/action_test.h"

namespace fk {
namespace {

using PlayerActions = ActionTest;
using ChallengeSyncing = ActionTest;

constexpr int kFaceSlap = 25, kGingerCookie = 4, kHealthDrink = 1;
// Within half a kilometre of some catalogue places.
constexpr std::pair kNearPlaces{54.685406, 25.286469};

struct NamedAction {
  // Serves as the key for injecting faults, so it must match the endpoint that `run` really calls.
  // Several entries may share one.
  const char* endpoint;
  // Chooses the type of a scripted refusal: CurrenciesWithMessage when true, SimpleResponse when
  // false.
  bool answersWithTotals;
  std::function<void(BackendCalls::OnResult)> run;
};

// Each one changes the account, and they can run in this order.
std::vector<NamedAction> EveryAction() {
  // Being constexpr, these two can be used in the lambdas without a capture. That matters because
  // the lambdas are called after this function has returned.
  constexpr auto store = ActionTest::store;
  constexpr auto calls = ActionTest::calls;
  // The order carries dependencies: the gift of 900 coins comes before the purchases, and monster
  // 13 is hired before it is released. Insert new entries with that in mind, and adjust the coin
  // sum in the first test.
  return {
      {"AddUserCurrencies", true, [](auto done) { store().AddCurrencies(900, 3, done); }},
      {"AddUserDiscoveredMonster", false, [](auto done) { store().AddUserDiscoveredMonster(2, done); }},
      {"SetRated", false, [](auto done) { store().SetRated(0, done); }},
      {"AddSlots", false, [](auto done) { store().AddSlots(2, done); }},
      {"UpdateUserData", false, [](auto done) { calls().UpdateUserData({.displayName = "Ann", .region = ""}, done); }},
      {"EndFight", false, [](auto done) { calls().EndFight(true, FightType::RandomPlayer, done); }},
      {"BuyItem", true, [](auto done) { store().BuyMonster(13, done); }},
      {"UpdateUserOwnedMonster", true,
       [](auto done) { store().UpdateUserOwnedMonster({.monsterId = 1, .addExperience = 90000, .luck = 2}, done); }},
      {"UpdateUserOwnedMonster", true,
       [](auto done) { store().SwapMonsterAbility(1, 2, store().allAbilities.at(kFaceSlap), done); }},
      {"RemoveUserOwnedMonster", false, [](auto done) { store().ReleaseMonster(13, done); }},
      {"BuyItem", true, [](auto done) { store().Scan(54.7, 25.3, [done](auto word, auto) { done(word); }); }},
      {"AddConsumableItems", false,
       [](auto done) { calls().AddConsumableItems({{1, ItemType::Cookie, 2}, {1, ItemType::Cookie, 5}}, done); }},
      {"UseConsumableItem", true, [](auto done) { calls().UseConsumableItem(1, ItemType::Cookie, 1, done); }},
      {"UseConsumableItem", true, [](auto done) { calls().UseConsumableItem(31, ItemType::Drink, 2, done); }},
      {"BuyItem", true, [](auto done) { calls().BuyInventorySlot(ItemBoxType::DrinkBox, done); }},
  };
}

TEST_F(PlayerActions, AreAppliedOnceOnBothSidesWhateverBefallsTheFirstSend) {
  constexpr server::Fault kFaults[] = {server::Fault::Lose, server::Fault::ServerError, server::Fault::Lose,
                                       server::Fault::Rubbish};
  size_t turn = 0;
  for (const NamedAction& action : EveryAction()) {
    SCOPED_TRACE(action.endpoint);
    const std::string before = Holdings();
    // The faults rotate with the position in the list, so the first action meets Lose, the second
    // ServerError, the fourth Rubbish and the fifth Lose again. Moving an action changes the fault
    // it meets.
    ASSERT_TRUE(backend().faults().Inject(action.endpoint, kFaults[turn++ % std::size(kFaults)]));
    action.run(report());
    // One word for one action: the repeated send must not report a second time.
    EXPECT_EQ(Results(), Words{""});
    EXPECT_NE(Holdings(), before);
    ExpectAgreement();
  }
  // The gift and the rating, less a hire, an ability, a scan and two drink slots.
  EXPECT_EQ(coins(), 450 + 900 + 250 - 150 - 150 - 10 - 300);
  // The 3 that came with the gift are spent again further down the list, so the starting 25
  // remain.
  EXPECT_EQ(store().currency2.intValue(), 25 + 3 - 3);
}

TEST_F(PlayerActions, LeaveNoTraceWhenRefusedWithoutTotals) {
  for (const NamedAction& action : EveryAction()) {
    SCOPED_TRACE(action.endpoint);
    const std::string before = Holdings();
    // The -1 totals must not be taken over as balances, which the comparison of holdings below
    // would show.
    if (action.answersWithTotals) {
      AnswerWith(CurrenciesWithMessage{-1, -1, "closed"});
    } else {
      AnswerWith(SimpleResponse{"closed"});
    }
    action.run(report());
    EXPECT_EQ(Results(), Words{"closed"});
    EXPECT_EQ(Holdings(), before);

    // The second run goes to the backend and must succeed. It shows that the refusal blocks
    // nothing, and it prepares the account for the later actions that build on this one.
    action.run(report());
    EXPECT_EQ(Results(), Words{""});
  }
}

TEST_F(PlayerActions, WhatReportedNoInternetIsNeverSentButAMonsterUpdateWaits) {
  const auto isConnected = [] { return InternetConnectivityManager::instance().isConnected(); };
  Play("network off");
  // Switching the network off is not noticed at once, so the engine has to step until the manager
  // reports it.
  ASSERT_TRUE(StepUntil([&] { return !isConnected(); }));
  store().AddCurrencies(10, 0, report());
  store().BuyMonster(kBo, report());
  calls().EndFight(true, FightType::RandomPlayer, report());
  calls().UseConsumableItem(31, ItemType::Drink, 2, report());
  calls().BuyInventorySlot(ItemBoxType::CookieBox, report());
  // These three do not call back.
  store().SetRated(0, report());
  store().ReleaseMonster(kTrunkle, report());
  calls().CraftItemFromRecipe(*store().allRecipes.at(1));
  // Five words for the five calls that do call back; the other three leave nothing here.
  EXPECT_EQ(Results(), Words(5, "no internet"));

  // Also made while offline, yet it reports nothing until the network returns. The unchanged 450
  // coins below show that the earlier calls were not queued along with it.
  store().UpdateUserOwnedMonster({.monsterId = kTrunkle, .addExperience = 30}, report());
  StepSeconds(8);
  Play("network on");
  EXPECT_EQ(Results(), Words{""});
  EXPECT_EQ(coins(), 450);
  EXPECT_EQ(trunkle().experience, 30);
  ExpectAgreement();
}

TEST_F(PlayerActions, ALateAnswerDoesNotReopenATutorialChapter) {
  const std::int64_t sent = store().userInfo->tutorialProgress;
  calls().UpdateUserData({.tutorialProgress = sent}, report());
  // Sets bit 10 (1024) while the request is under way. The answer knows only the older value, so
  // it has to be merged with the local bits; overwriting them would lose this one.
  store().userInfo->tutorialProgress |= 1 << 10;
  EXPECT_EQ(Results(), Words{""});
  EXPECT_EQ(store().userInfo->tutorialProgress, sent | 1 << 10);
}

TEST_F(PlayerActions, ARefusalWithoutAWordIsNoSuccess) {
  AnswerWith(SimpleResponse{});
  calls().EndFight(false, FightType::RandomPlayer, report());
  // The fight is counted before any answer has come. The refusal then has to bring the count back
  // in line with the account.
  EXPECT_EQ(store().userInfo->totalFights, 1);
  EXPECT_EQ(Results(), Words{"error-1"});
  ExpectAgreement();
}

TEST_F(PlayerActions, ReportTheBackendsOwnRefusals) {
  // One coin more than the 450 the player has.
  store().AddCurrencies(-451, 0, report());
  store().ReleaseMonster(kTrunkle, report());
  store().BuyMonster(kGloop, report());
  store().UpdateUserOwnedMonster({.monsterId = kTrunkle, .addExperience = 500, .attack = 40}, report());
  // Four actions report but only three words are named, so the matcher allows for further words
  // and any order.
  EXPECT_THAT(Results(), testing::IsSupersetOf({"not enough", "last monster", "invalid stats"}));
  ExpectAgreement();
}

TEST_F(PlayerActions, StopAtWhatDoesNotExist) {
  const std::string before = Holdings();
  store().allOtherItems.clear();
  // Leaves the next cookie slot without a price.
  store().cookieSlotPrices->resize(2);
  store().UpdateUserOwnedMonster({.monsterId = kBo, .addExperience = 5}, report());
  calls().UseConsumableItem(999, ItemType::Cookie, 1, report());
  calls().UseConsumableItem(kGingerCookie, ItemType::Cookie, 0, report());
  calls().BuyInventorySlot(ItemBoxType::CookieBox, report());
  store().Scan(0, 0, [&](auto word, auto) { report()(word); });
  // Checked before Results, while a request would still be under way: all five calls were turned
  // down locally.
  EXPECT_TRUE(BackendAPI::instance().isIdle());
  // The words stand in the order of the calls. The extra parentheses keep the macro from splitting
  // its arguments at the commas inside the braces.
  EXPECT_EQ(Results(), (Words{"error-1", "error-1", "not enough items", "not available", "not available"}));
  EXPECT_EQ(Holdings(), before);
}

TEST_F(PlayerActions, AMonsterIsDiscoveredOnceAndARefusedRatingKeepsIt) {
  store().AddUserDiscoveredMonster(kBo, report());
  EXPECT_EQ(Results(), Words{""});
  AnswerWith(SimpleResponse{"already rated"});
  store().SetRated(kBo, report());
  // Unlike other refusals, this one confirms that the account is already rated, so the mark stays.
  // The monster discovered before must neither be removed nor listed twice.
  EXPECT_EQ(Results(), Words{"already rated"});
  EXPECT_EQ(store().userDiscoveredMonsters_list.size(), 3u);
  EXPECT_TRUE(store().userInfo->ratedCurrentPlatform());
}

TEST_F(PlayerActions, AHiredMonsterIsSortedInAndSelected) {
  Advance({.monsters = {{kGloop, 7}, {5}}, .monsterSlots = 4, .cookieSlots = 8, .items = {{3, ItemType::Cookie, 2}}});
  EXPECT_EQ(coins(), 450);
  EXPECT_EQ(store().userInfo->maxMonsterLevel, 7);
  store().BuyMonster(kBo, report());
  EXPECT_EQ(Results(), Words{""});

  std::vector<int> order;
  for (const auto& monster : store().userOwnedMonsters_list) order.push_back(monster->monsterId());
  EXPECT_EQ(order, (std::vector{kTrunkle, kBo, 5, kGloop}));
  // The selection is an index into the sorted list, so it has to be the place where the new
  // monster landed, not the end.
  EXPECT_EQ(store().currentUserMonster, 1);
  Play(R"(expect event "Vadaruzuziva:Monster:Hire:013_Bo"
          expect event "Resource:CookieBoxSlots:Add:08")");

  store().currentUserMonster = 3;
  store().ReleaseMonster(kGloop, report());
  // Repeated before the first release is answered. A single word comes back for both calls.
  store().ReleaseMonster(kGloop, report());
  EXPECT_EQ(Results(), Words{""});
  // Index 3 would lie past the end of the three monsters that remain.
  EXPECT_EQ(store().currentUserMonster, 0);
  ExpectAgreement();
}

// The starters first, in their order; each of the ids 1, 2 and 3 takes the place of one starter's id.
TEST_F(PlayerActions, OwnedMonstersAreSortedWithTheStartersFirst) {
  AllPersistentInfo& s = store();
  // The substitute ids only serve as sort keys: 1 counts as the first starter's id, 2 as the
  // second's and 3 as the third's. With starters 20, 10 and 4, the ids 30, 5, 3, 2, 1 get the keys
  // 30, 5, 4, 10, 20, which gives 3, 5, 2, 1, 30. A starter that is owned itself goes before all
  // of these, whatever its id.
  const auto sorted = [&](const std::vector<int>& ids, std::array<int, 3> starters) {
    s.defaultMonster1Id = starters[0];
    s.defaultMonster2Id = starters[1];
    s.defaultMonster3Id = starters[2];
    s.userOwnedMonsters_list.clear();
    for (const int id : ids) {
      s.userOwnedMonsters_list.push_back(std::make_shared<OwnedMonster>(s.userInfo->deviceId));
      s.userOwnedMonsters_list.back()->SetMonsterId(id);
    }
    calls().SortUserOwnedMonstersList();
    std::vector<int> order;
    for (const auto& monster : s.userOwnedMonsters_list) order.push_back(monster->monsterId());
    return order;
  };
  EXPECT_EQ(sorted({1, 7, 9, 40}, {7, 9, 40}), (std::vector{7, 9, 40, 1}));
  EXPECT_EQ(sorted({30, 5, 3, 2, 1}, {20, 10, 4}), (std::vector{3, 5, 2, 1, 30}));
  EXPECT_EQ(sorted({1, 2, 3, 4, 5, 10, 20, 30}, {20, 10, 4}), (std::vector{20, 10, 4, 3, 5, 2, 1, 30}));
}

// A place rests for a whole day after its defeat; a scan that finds it afterwards forgets the defeat.
TEST_F(PlayerActions, ADefeatedPlaceRestsForADay) {
  RecordList<POIPlace> around = store().GetClosePOIPlaces(kNearPlaces.first, kNearPlaces.second);
  ASSERT_FALSE(around.empty());
  const std::string id = around.front()->id();
  // Dates the defeat and tells whether the place is then missing from a scan. The scan is not a
  // plain query, since it also updates the record of defeats, as the checks after each call show.
  const auto defeatedAgo = [&](int seconds) {
    store().allDefeatedPOIPlaces[id] = WallClock::UtcNow().AddSeconds(-seconds);
    return std::ranges::count(store().GetClosePOIPlaces(kNearPlaces.first, kNearPlaces.second), id, &Place::id) == 0;
  };
  EXPECT_TRUE(defeatedAgo(AllPersistentInfo::POI_PLACE_RESPAWN_TIME));
  EXPECT_TRUE(store().allDefeatedPOIPlaces.contains(id));
  // The limit is inclusive: at exactly the respawn time the place still rests, and one second
  // later it is back.
  EXPECT_FALSE(defeatedAgo(AllPersistentInfo::POI_PLACE_RESPAWN_TIME + 1));
  EXPECT_FALSE(store().allDefeatedPOIPlaces.contains(id));

  // A defeat while the phone's clock stood years ahead counts as one now: the place rests a day, not for years.
  EXPECT_TRUE(defeatedAgo(-10 * 365 * 86'400));
  EXPECT_EQ(store().allDefeatedPOIPlaces.at(id), WallClock::UtcNow());
}

TEST_F(PlayerActions, CraftingTakesTheInputsAtOnceAndARefusalGivesThemBack) {
  const Recipe& recipe = *store().allRecipes.at(1);
  int redraws = 0;
  calls().CraftItemFromRecipe(recipe, [&] { ++redraws; });
  // Checked before the answer: the ingredient is already gone and the cookie already there.
  EXPECT_EQ(Item::GetOwnedItemCount(1, ItemType::Ingredient), 0);
  EXPECT_EQ(Item::GetOwnedItemCount(kGingerCookie, ItemType::Cookie), 1);
  Results();
  EXPECT_EQ(redraws, 1);
  Play(R"(expect sound CraftItem
          expect event "Items:Cookie:Craft:004")");

  Advance({.items = {{1, ItemType::Ingredient, 1}}});
  const std::string before = Holdings();
  // Must be computed before crafting, because the cost of what is missing depends on what is owned
  // at that moment.
  const int price = protocol::RoundPriceUp(recipe.CostOfMissingItems());
  AnswerWith(CurrenciesWithMessage{-1, -1, "closed"});
  calls().CraftItemFromRecipe_internal(recipe, true, [&] { ++redraws; });
  EXPECT_EQ(coins(), 450 - price);
  Results();
  EXPECT_EQ(Holdings(), before);
  // One redraw came from the first craft and two from this one: a refusal needs another, so that
  // the returned items show.
  EXPECT_EQ(redraws, 3);

  // The refusal restored everything, so the same price applies again. The redraw callback may be
  // left out.
  calls().CraftItemFromRecipe_internal(recipe, true, {});
  Results();
  EXPECT_EQ(coins(), 450 - price);
  ExpectAgreement();
}

TEST_F(PlayerActions, AHealthDrinkHealsTheSelectedMonsterUnlessItHasGone) {
  Advance({.monsters = {{kBo}}, .items = {{kHealthDrink, ItemType::Drink, 1}}});
  for (const auto& monster : store().userOwnedMonsters_list) {
    monster->currentHealth = 1;
    monster->SetCurrentHealthSetTime(WallClock::UtcNow());
  }
  calls().UseConsumableItem(kHealthDrink, ItemType::Drink, 0, report());
  EXPECT_EQ(Results(), Words{""});
  EXPECT_EQ(trunkle().currentHealth, trunkle().maxHealth());
  EXPECT_EQ(coins(), 450);
  ExpectAgreement();

  // Selects the second monster, which is then removed while the drink is still under way. The
  // answer has to cope with a monster that no longer exists. Map and list hold the same monsters,
  // so both must lose it.
  store().currentUserMonster = 1;
  calls().UseConsumableItem(kHealthDrink, ItemType::Drink, 0, report());
  store().userOwnedMonsters.erase(kBo);
  store().userOwnedMonsters_list.pop_back();
  EXPECT_EQ(Results(), Words{""});
}

TEST_F(PlayerActions, TheScanDrinkClearsThePlacesAndFavoursRareMonstersUntilItEnds) {
  store().allGeneratedPlaces.push_back(std::make_shared<GeneratedPlace>());
  store().allItemDrinks.at(51)->paramDouble = 4.7;
  store().allMonsters_list.resize(3);
  const int weights[] = {10, 5, 15};
  for (int i = 0; i < 3; ++i) store().allMonsters_list[i]->chanceToGenerate = weights[i];
  // How many of the rolls from 1 to `sum` give each monster.
  const auto shares = [](int sum) {
    std::map<int, int> counts;
    for (int roll = 0; roll < sum; ++roll) {
      Random::Replace([=] { return (roll + 0.5) / sum; });
      ++counts[store().GenerateRandomMonsterId(1)];
    }
    return counts;
  };

  calls().UseConsumableItem(51, ItemType::Drink, 1, report());
  // The places go at once, without waiting for the answer.
  EXPECT_TRUE(store().allGeneratedPlaces.empty());
  EXPECT_EQ(Results(), Words{""});
  // The 4.7 counts as a whole 4, added to the two lighter weights: 10 becomes 14 and 5 becomes 9,
  // while 15 stays. The sum therefore grows from 30 to 38, and `shares` has to be given the new
  // sum.
  EXPECT_EQ(shares(38), (std::map<int, int>{{1, 14}, {13, 9}, {14, 15}}));
  Play("clock +1801");
  EXPECT_EQ(shares(30), (std::map<int, int>{{1, 10}, {13, 5}, {14, 15}}));

  // The highest roll is still in place.
  EXPECT_EQ(store().GenerateRandomPlaceObjectId(1), 10001);
  // An argument of 0 gives monster 1 even under this roll.
  EXPECT_EQ(store().GenerateRandomMonsterId(0), 1);
}

TEST_F(PlayerActions, EachRequestGetsOneOpponentThatCanBeShown) {
  RecordList<OwnedMonster> opponents;
  const auto request = [&](int level) {
    store().GetOpponentMonster(level, [&](const std::shared_ptr<OwnedMonster>& one) { opponents.push_back(one); });
  };
  // The backend's answer is kept back, so the opponent that appears between 4.9 and 5.1 seconds is
  // one the game made up itself.
  backend().faults().Inject("GetOpponentMonster", server::Fault::Hold);
  request(3);
  StepSeconds(4.9);
  EXPECT_TRUE(opponents.empty());
  StepSeconds(0.2);
  ASSERT_EQ(opponents.size(), 1u);
  EXPECT_THAT(opponents[0]->displayName(), testing::StartsWith("Mighty "));

  // The first answer, now late, must not pass for this one.
  request(9);
  backend().faults().Release();
  Results();
  ASSERT_EQ(opponents.size(), 2u);
  EXPECT_EQ(opponents[1]->level(), 9);

  // Whatever monster id the backend names, the opponent handed over must have a base monster,
  // since it could not be shown otherwise.
  for (const int id : {0, 43}) {
    AnswerWith(OwnedMonster::GetRandomStatsOwnedMonster(id, 2, "Stranger"));
    request(2);
    Results();
    EXPECT_TRUE(opponents.back()->baseMonster());
  }
  // Longer than the five-second wait, so a timer left over from an answered request would deliver
  // a fifth opponent here.
  StepSeconds(6);
  EXPECT_EQ(opponents.size(), 4u);
}

TEST_F(ChallengeSyncing, ARequestForAStampMadeDuringASyncFollowsIt) {
  int done = 0;
  Results();
  store().randomChallengeCountUpdateTimestamp.reset();
  backend().faults().Inject("UpdateChallenges", server::Fault::Hold);
  calls().UpdateChallenges([&] { ++done; }, false);
  // Separates the two requests in time, so a stamp made for the first sync would be older than
  // `asked` and fail the check below.
  StepSeconds(2);
  const Ticks asked = WallClock::UtcNow().ticks;
  calls().UpdateChallenges([&] { ++done; }, true);
  EXPECT_EQ(done, 0);
  backend().faults().Release();
  Results();

  EXPECT_EQ(done, 2);
  EXPECT_FALSE(store().challengeSync.isPending());
  // The stamp was cleared at the start. An empty optional compares less than any value, so this
  // also fails if no stamp was made at all.
  EXPECT_GE(store().randomChallengeCountUpdateTimestamp, asked);
  EXPECT_EQ(store().prevChallengesUpdateTimestamp, FetchAccount().userChallenges->prevUpdateTimestamp);
}

TEST_F(ChallengeSyncing, AChangeThatWasGivenUpIsSentAfterTheNextLoad) {
  StepSeconds(2);
  const Ticks asked = WallClock::UtcNow().ticks;
  // Three failures in a row use up the tries, and the change must stay marked as pending instead
  // of being lost.
  backend().faults().Inject("UpdateChallenges", server::Fault::ServerError, 3);
  calls().UpdateChallenges({}, true);
  Results();
  StepSeconds(2);
  EXPECT_TRUE(store().challengeSync.isPending());

  Relaunch();
  Results();
  EXPECT_FALSE(store().challengeSync.isPending());
  EXPECT_GE(FetchAccount().userChallenges->randomChallengeCountUpdateTimestamp, asked);
}

TEST_F(ChallengeSyncing, OnlyAnotherInstallationsRecordDropsAPendingChange) {
  calls().UpdateChallenges({}, false);
  Results();
  UserChallenges record = *FetchAccount().userChallenges;
  ChallengeSync& sync = store().challengeSync;
  sync.MarkChanged(false);

  // A newer time with the same contents is this installation's own record coming back: the time is
  // adopted and the change stays pending.
  ++record.prevUpdateTimestamp;
  sync.Merge(record);
  EXPECT_TRUE(sync.isPending());
  EXPECT_EQ(store().prevChallengesUpdateTimestamp, record.prevUpdateTimestamp);

  ++record.prevUpdateTimestamp;
  // Now the contents differ too, which marks the record as another installation's. It replaces the
  // local challenges, and the pending change is dropped.
  record.activeChallengesId = record.activeChallengesProgress = "[ ]";
  sync.Merge(record);
  EXPECT_FALSE(sync.isPending());
  EXPECT_EQ(store()._activeChallengesIdJSON, "[ ]");
}

}  // namespace
}  // namespace fk
