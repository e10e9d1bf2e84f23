/*
 * Drives the challenges manager inside a running game and checks what it activates, counts, sorts,
 * pays, removes and syncs. A test usually sets its own state first: ReconstructAll replaces the
 * catalogue, and ReconstructActive then sets the running challenges from two JSON texts, ids and
 * progress, which are paired by position. Events reach the manager through direct calls or through
 * taps in a Play script. Results are read from the manager, from the store's progress text or from
 * the backend's copy of the account. Manager and store are shared instances, so a reference to a
 * running challenge should be fetched again after each rebuild.
 */
#include <functional>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "backend/backend_api.h"
#include "backend/payloads.h"
#include "catalogue/poi_data_provider.h"
#include "challenges/challenge_chains.h"
#include "challenges/challenge_fight_info.h"
#include "challenges/challenges_manager.h"
#include "challenges/challenges_provider.h"
#include "challenges/place_challenges.h"
#include "engine/clock.h"
#include "engine/collider.h"
#include "engine/json.h"
#include "engine/json_reader.h"
#include "engine/scene.h"
#include "exploration/gps_wrapper.h"
#include "records/owned_monster.h"
#include "records/user_challenges.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "state/catalogue_update.h"
#include "tests/support/game_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using Entry = nlohmann::ordered_json;

// The info becomes text within the entry, so it is escaped once more when the whole list is
// dumped.
Entry Typed(const std::string& type, const Entry& info) {
  return {{"type", "PersistentDataStructures." + type}, {"info", info.dump()}};
}

// The launch in the constructor gives each test a player whose store, manager and backend are
// ready before its body runs.
class Challenges : public GameTest {
 public:
  Challenges() { LaunchAsPlayer(); }

  static ChallengesManager& manager() { return ChallengesManager::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  // Takes the front of the list without a check, so it needs a player who owns at least one
  // monster.
  static OwnedMonster& monster() { return *store().userOwnedMonsters_list.front(); }
  // The ids come in the order of the running list, so comparing this text checks the sorting as
  // well as the membership.
  static std::string ActiveIds() { return ChallengeBase::SerializeIdList(manager().activeChallenges); }
  // Whether the info box's collect button takes a touch.
  static bool CanCollect() { return FindObject("InfoBox/Finished/Collect")->Get<BoxCollider>()->enabled(); }
  // Challenge 2 done, its collect tapped on the challenges screen, and the payment held on the backend.
  void StartACollectThatTheBackendHolds() {
    // Challenge 2 has a target of 1, so a progress of 1 makes it complete and its collect button
    // available.
    manager().ReconstructActive("[2,1]", R"([{"p":1},{}])");
    // The fault has to be set before the tap on Collect, or the payment could be answered at once.
    // The request then waits until a test releases the backend.
    Play(R"x(tap Challenges
             wait 1
             tap "Make a Team (1/1)"
             backend fault User/AddUserCurrencies hold
             tap Collect)x");
  }
};

TEST_F(Challenges, TheCatalogueIsServedWholeAndItsSightsAreOnTheMap) {
  // The unknown type throws, and the checks that follow show that the failed read has left the
  // served catalogue in place.
  EXPECT_THROW(manager().ReconstructAll(R"([{"type":"Nonsense","info":"{}"}])", "[]", "[]"), JsonError);
  EXPECT_EQ(manager().allChallenges.size(), 33u);
  // Reading and writing must give back the same text to the byte, so a member that is dropped,
  // added or moved shows up here.
  EXPECT_EQ(ChallengeBase::SerializeList(manager().allChallenges), ChallengesProvider::AllChallengesIniterTEMP());
  int sights = 0;
  for (const int id : {12, 13, 14, 15}) {
    // Casting to references makes a wrong kind throw, so this also checks that the four tours are
    // chains and that their steps are bound to places.
    for (const auto& step : dynamic_cast<ChallengeContinuous&>(*manager().FindByIdInAllChallenges(id)).allChallenges) {
      sights += IndexOfSamePlace(POIDataProvider::poidata(), *dynamic_cast<PlaceChallenge&>(*step).monsterAtPlace) >= 0;
    }
  }
  EXPECT_EQ(sights, 38);

  // The step counter is known to be there when the manager is made, during the store's load.
  ASSERT_TRUE(manager().deviceFeatures.contains(DeviceFeatures::Pedometer));
  int weights = 0;
  for (const auto& challenge : manager().allChallenges) {
    // Null for a kind that is not drawn at random. Weights are added up only for challenges whose
    // features the device has and which a player of level 1 may get.
    const auto* random = dynamic_cast<const IActivateChallengeRandomly*>(challenge.get());
    const bool fits = std::ranges::all_of(
        challenge->requiredFeatures, [](DeviceFeatures feature) { return manager().deviceFeatures.contains(feature); });
    if (random && fits && challenge->requiredLvl <= 1) weights += random->chanceToGenerate;
  }
  EXPECT_EQ(weights, 286 - 5);

  // The shape of the catalogue that the manager's rules rely on.
  const std::string text = ChallengesProvider::AllChallengesIniterTEMP();
  // Nine characters hold the first three ids and the start of the fourth. The list keeps the order
  // of the catalogue, in which 31 comes before 3.
  EXPECT_EQ(ChallengeBase::SerializeIdList(manager().allChallenges).substr(0, 9), "[1,2,31,3");
  std::vector<size_t> steps;
  for (const int id : {66, 67, 68, 12, 13, 14, 15}) {
    steps.push_back(dynamic_cast<ChallengeContinuous&>(*manager().FindByIdInAllChallenges(id)).allChallenges.size());
  }
  // The last four are the tours, whose 11, 10, 7 and 10 steps make up the 38 sights counted above.
  EXPECT_EQ(steps, (std::vector<size_t>{6, 6, 6, 11, 10, 7, 10}));
  for (const auto& challenge : manager().allChallenges) {
    // Chains are no ChallengeSingle and are passed over here; their steps are not looked at.
    if (const auto* single = dynamic_cast<const ChallengeSingle*>(challenge.get())) {
      EXPECT_TRUE(single->rewardCurrency1 >= 50 && single->rewardCurrency1 <= 250) << single->id;
      EXPECT_TRUE(single->targetCount >= 1 && single->targetCount <= 3000) << single->id;
    }
  }
  EXPECT_EQ(manager().FindByIdInAllChallenges(31)->analyticsName(), "0031_");
  // Absent members, such as a monster that is not named, are left out at every depth.
  EXPECT_EQ(text.find("null"), std::string::npos);
}

TEST_F(Challenges, EachKindCountsByItsOwnRule) {
  ChallengeFightInfo info;
  // The fight lasts 40 seconds, just the limit of the DefeatInTime case, and ends at 00:30, which
  // lies within 22:00 to 01:00 only if the hours may run past midnight.
  info.fightStartTime = DateTime::Of(2025, 5, 14, 0, 29, 20);
  info.fightEndTime = DateTime::Of(2025, 5, 14, 0, 30);
  // One coin of three is 33.3 percent, but it is cut to 33 before the comparison: a target of 33
  // is met, one of 33.2 is not. The 10 left at the end are 10 percent of the maximum of 100;
  // measured against the starting 50 they would be 20 and miss the limit of 10.
  info.player1Info = {
      .coinsGenerated = 3, .coinsCollected = 1, .lifeOnStart = 50, .maxLifeOnStart = 100, .lifeOnEnd = 10};
  // Each fight uses cookie 3 twice and cookie 4 once. Both fights count, so cookie 3 alone gives
  // 4, and any cookie gives 6, which the target cuts to 5.
  info.player1Info.cookiesUsed = {{3, 2}, {4, 1}};
  // After a win and then a loss.
  const std::tuple<std::string, std::string, int> cases[] = {
      {"CoinsCollectedInOneFightPercentage", R"({"targetPercentage":33})", 2},
      {"CoinsCollectedInOneFightPercentage", R"({"targetPercentage":33.2})", 0},
      {"CoinsCollectedInOneFight", R"({"coinsInOneFight":1})", 2},
      {"CoinsCollectedManyFights", R"({"userMonsterId":13})", 0},
      {"BombsCollectedInOneFight", R"({"bombsInOneFight":1})", 0},
      {"DefeatMonstersInARow", "{}", 0},
      {"WithoutCriticalDamageInRow", "{}", 1},
      {"DefeatAtCertainHours", R"({"startTime":"22:00:00","endTime":"01:00:00"})", 1},
      {"DefeatAtCertainHours", R"({"startTime":"06:00:00","endTime":"09:00:00"})", 0},
      {"DefeatInTime", R"({"targetMatchTimerInSeconds":40})", 1},
      {"DefeatMonster", R"({"fightType":[3]})", 1},
      {"DefeatMonster", R"({"fightType":[3],"userMonsterType":1})", 0},
      {"DefeatMonstersWithLowHealthPercentage", R"({"percentageOfLife":10})", 1},
      {"UseCookie", R"({"cookieID":3})", 4},
      {"UseCookie", "{}", 5},
      {"LevelUpOneMonsterToLevel", "{}", 1},
      {"DefeatMonsterAtGeneratedPlace", "{}", 0}};
  for (const auto& [type, members, progress] : cases) {
    Json entry = ParseJson(members);
    // A target of 5 leaves room to tell the results apart, since counting stops at the target.
    entry["targetCount"] = 5;
    const Json typed{{"type", "PersistentDataStructures.Challenge" + type}, {"info", entry.dump()}};
    manager().ReconstructAll("[" + typed.dump() + "]", "[]", "[]");
    // The entry names no id, so it is read as 0 and started under that id.
    manager().ReconstructActive("[0]", "[{}]");
    // The win has to come first. A loss afterwards clears a row of wins, but leaves a row without
    // critical hits as it was, and that is how the two kinds differ in the table.
    for (const bool won : {true, false}) {
      manager().UserEndedFight(monster(), monster(), won, FightType::RandomPlayer, nullptr, info);
    }
    // The list is rebuilt from the store's text before the check, so a count that was kept only in
    // memory and not saved would fail.
    manager().ReconstructActive("[0]", store().activeChallengesProgressJSON());
    EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->progressCount(), progress) << type << members;
  }
}

TEST_F(Challenges, TheOtherKindsCountAbilitiesHitsBombsHealthHoursAndTeamEventsByTheirRules) {
  // Start and end are the same moment, noon unless a case gives another, so only the end time
  // matters to the cases with hours.
  const auto fight = [](bool won, ChallengePlayerActionInfo player = {}, DateTime end = DateTime::Of(2025, 5, 14, 12)) {
    ChallengeFightInfo info;
    info.player1Info = std::move(player);
    info.fightStartTime = info.fightEndTime = end;
    manager().UserEndedFight(monster(), monster(), won, FightType::RandomPlayer, nullptr, info);
  };
  // The amounts go by slot, whereas the ability challenges name an ability by its id. The cases
  // therefore depend on which ability sits in the second slot.
  const auto casts = [](int slot1, int slot2, int slot3) {
    return ChallengePlayerActionInfo{
        .ability1CastAmount = slot1, .ability2CastAmount = slot2, .ability3CastAmount = slot3};
  };
  const auto crits = [](int hits) { return ChallengePlayerActionInfo{.criticalHitCount_enemy = hits}; };
  const auto bombs = [](int collected, int generated) {
    return ChallengePlayerActionInfo{.bombsGenerated = generated, .bombsCollected = collected};
  };
  const auto life = [](float onStart, float maxOnStart, float onEnd) {
    return ChallengePlayerActionInfo{.lifeOnStart = onStart, .maxLifeOnStart = maxOnStart, .lifeOnEnd = onEnd};
  };
  const auto at = [](int hour, int minute, int second) { return DateTime::Of(2025, 5, 14, hour, minute, second); };
  const int slot2 = monster().ability2FinalId();
  // If two slots held the same ability, casts from both would count and the expected numbers would
  // be wrong.
  ASSERT_NE(slot2, monster().ability1FinalId());
  ASSERT_NE(slot2, monster().ability3FinalId());
  const int level = monster().level();
  const struct {
    std::string type;
    std::string members;
    std::function<void()> events;
    int progress;  // Of a target of 5.
  } cases[] = {
      {"AbilityUsedManyFights", fmt::format(R"({{"abilityId":{}}})", slot2),
       [&] {
         // Lost fights count here as well: 3 casts and then 1 make 4, while the casts of the other
         // two slots are ignored.
         fight(true, casts(1, 3, 0));
         fight(false, casts(0, 1, 4));
       },
       4},
      {"AbilityUsedManyFights", R"({"abilityId":-7})", [&] { fight(true, casts(1, 3, 0)); }, 0},
      {"UseJustOneAbility", fmt::format(R"({{"abilityNumber":{}}})", slot2),
       [&] {
         fight(true, casts(0, 2, 0));
         fight(true, casts(1, 2, 0));
         fight(true, casts(0, 2, 1));
         fight(false, casts(0, 1, 0));
         fight(true, casts(0, 0, 0));
       },
       2},
      {"CriticalDamageInRow", "{}",
       [&] {
         // A lost fight without a critical hit does not break the row, so the count goes 1, 1, 2.
         fight(true, crits(1));
         fight(false, crits(0));
         fight(true, crits(2));
       },
       2},
      {"CriticalDamageInRow", "{}",
       [&] {
         // A won fight without a critical hit does break the row and sets the count back to 0.
         fight(true, crits(1));
         fight(true, crits(0));
       },
       0},
      {"MinimumCriticalDamageCount", R"({"howManyInOneFight":3})",
       [&] {
         fight(true, crits(3));
         fight(false, crits(5));
         fight(true, crits(2));
       },
       1},
      // What goes beyond the target is dropped.
      {"CriticalHitCountManyFights", "{}",
       [&] {
         fight(true, crits(4));
         fight(false, crits(4));
       },
       5},
      {"BombsCollectedInOneFightPercentage", R"({"targetPercentage":100})",
       [&] {
         fight(false, bombs(2, 2));
         fight(true, bombs(0, 0));
         fight(true, bombs(1, 2));
       },
       1},
      {"BombsCollectedManyFights", "{}",
       [&] {
         // Collected bombs add up over won and lost fights, 2 and 1, whatever number was
         // generated.
         fight(true, bombs(2, 3));
         fight(false, bombs(1, 1));
       },
       3},
      {"DefeatMonstersWithLowHealthFixed", R"({"percentageOfLife":10})",
       [&] {
         fight(true, life(100, 100, 10));
         fight(true, life(100, 100, 10.5f));
         fight(false, life(100, 100, 0));
       },
       1},
      {"DefeatMonstersWithoutFullyRestedPercentage", R"({"percentageOfLife":50})",
       [&] {
         fight(true, life(50, 100, 50));
         fight(true, life(51, 100, 1));
         fight(true, life(0, 0, 1));
         fight(false, life(10, 100, 0));
       },
       1},
      {"DefeatAtCertainHours", R"({"startTime":"06:00:00","endTime":"09:00:00"})",
       [&] {
         // Both ends of the span belong to it, down to the second: 06:00:00 and 09:00:00 count,
         // 09:00:01 is too late. The last fight has a fitting hour but was lost.
         fight(true, {}, at(6, 0, 0));
         fight(true, {}, at(9, 0, 0));
         fight(true, {}, at(9, 0, 1));
         fight(false, {}, at(7, 0, 0));
       },
       2},
      {"DefeatAtCertainHours", R"({"startTime":"22:00:00","endTime":"01:00:00"})",
       [&] {
         // The end is earlier than the start, so the span runs past midnight. One fight lies on
         // either side of it, and noon lies outside.
         fight(true, {}, at(23, 30, 0));
         fight(true, {}, at(0, 30, 0));
         fight(true, {}, at(12, 0, 0));
       },
       2},
      {"DefeatMonstersInARow", "{}",
       [&] {
         // The row grows to 2, falls to 0 with the loss and starts again at 1.
         fight(true);
         fight(true);
         fight(false);
         fight(true);
       },
       1},
      {"LevelUp", fmt::format(R"({{"toWhatLevel":{}}})", level), [&] { manager().UserMonsterLevelUp(monster()); }, 1},
      {"LevelUp", fmt::format(R"({{"toWhatLevel":{}}})", level + 1), [&] { manager().UserMonsterLevelUp(monster()); },
       0},
      {"LevelUpOneMonsterXTimes", "{}",
       [&] {
         // Each call counts as one level-up, although the monster's level is the same both times.
         manager().UserMonsterLevelUp(monster());
         manager().UserMonsterLevelUp(monster());
       },
       2},
      {"RestoreMonsterHealth", "{}", [&] { manager().UserRestoredMonsterHealth(monster()); }, 1},
      {"RestoreMonsterHealth", fmt::format(R"({{"userMonsterId":{}}})", monster().monsterId() + 1),
       [&] { manager().UserRestoredMonsterHealth(monster()); }, 0},
      {"HireMonster", "{}", [&] { manager().UserBoughtNewMonster(monster()); }, 1},
      // Only the difference counts, not the total.
      {"StepsWalked", "{}",
       [&] {
         manager().UserPedometerCheck(100, 2);
         manager().UserPedometerCheck(900, 2);
       },
       4},
  };
  for (const auto& [type, members, events, progress] : cases) {
    Json entry = ParseJson(members);
    entry["targetCount"] = 5;
    const Json typed{{"type", "PersistentDataStructures.Challenge" + type}, {"info", entry.dump()}};
    // Each case gets a catalogue of a single challenge, so no other challenge can take part in its
    // events.
    manager().ReconstructAll("[" + typed.dump() + "]", "[]", "[]");
    manager().ReconstructActive("[0]", "[{}]");
    events();
    // Also what the progress text keeps of it.
    manager().ReconstructActive("[0]", store().activeChallengesProgressJSON());
    EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->progressCount(), progress) << type << members;
  }
}

TEST_F(Challenges, RandomOnesAreDrawnByWeightAndToppedUpToThreeADay) {
  const auto random = [](int id, const char* type, int weight) {
    // All but the last of these are ordinary random kinds with a target of 1; the weight alone
    // sets their chance.
    return Typed(type, {{"id", id}, {"chanceToGenerate", weight}, {"targetCount", 1}});
  };
  const std::string catalogue =
      Entry::array({random(101, "ChallengeStepsWalked", 5), random(102, "ChallengeBombsCollectedManyFights", 0),
                    random(103, "ChallengeCoinsCollectedManyFights", 10),
                    random(104, "ChallengeCriticalHitCountManyFights", 5)})
          .dump();
  // The third text gives progress to the catalogue's own records, so challenge 104 starts with two
  // completions. The maximum of 2 set next makes it used up.
  manager().ReconstructAll(catalogue, "[104]", R"([{"cc":2}])");
  manager().FindByIdInAllChallenges(104)->maxCompletionCount = 2;
  std::map<std::int64_t, int> draws;
  for (int i = 0; i < 300; ++i) {
    // Emptying the list before each draw keeps the candidates the same throughout and puts the
    // drawn challenge at index 0.
    manager().ReconstructActive("", "");
    manager().ActivateNewRandomChallenge(1);
    ++draws[manager().activeChallenges.at(0)->id];
  }
  // Weights 5 and 10; none for a weight of 0, nor for one that has been completed as often as it may.
  EXPECT_EQ(draws.size(), 2u);
  // The weight of 103 is 10 of 15, so 200 of 300 draws are expected. The standard deviation is
  // about 8, which makes 30 a wide margin.
  EXPECT_NEAR(draws[103], 200, 30);

  // A maximum of 0 means no limit, so 104 can be drawn again despite its two completions. It is
  // needed: with 102 at weight 0, only three challenges are left to fill the list.
  manager().FindByIdInAllChallenges(104)->maxCompletionCount = 0;
  const Ticks now = WallClock::UtcNow().ticks;
  // Without a timestamp the list is filled up to three, a timestamp one day old brings one more,
  // and one of the same moment brings none. A list that already has three stays as it is.
  const struct {
    const char* active;
    std::optional<Ticks> stamp;
    size_t after;
  } cases[] = {{"[103]", std::nullopt, 3},
               {"[103]", now - 86400 * kTicksPerSecond, 2},
               {"[103]", now, 1},
               {"[101,103,104]", std::nullopt, 3}};
  for (const auto& [active, stamp, after] : cases) {
    // The progress text needs as many entries as there are ids, because a mismatch would empty the
    // list.
    manager().ReconstructActive(active, std::string_view(active) == "[103]" ? "[{}]" : "[{},{},{}]");
    manager().AddRandomChallengesIfNeeded(stamp, 1, false);
    EXPECT_EQ(manager().activeChallenges.size(), after) << active;
  }
}

TEST_F(Challenges, TheListIsSortedWithDismissedChainsLast) {
  // Then by sorting order, and the higher id first.
  manager().FindByIdInAllChallenges(13)->sortingOrder = -5;
  // With a sorting order of -5, challenge 13 would come first, so its place at the end is due to
  // the dismissal alone.
  manager().ReconstructActive("[2,13,12,66,31]", R"([{},{"d":true},{},{},{}])");
  EXPECT_EQ(ActiveIds(), "[12,66,31,2,13]");
}

TEST_F(Challenges, ReleasingAMonsterRemovesAllThatAreBoundToIt) {
  // Both kinds share the sorting order 7 with chain 66, so the three stand together and are
  // ordered by id, the highest first.
  const auto bound = [](int id, const char* type) {
    return Typed(type, {{"id", id}, {"sortingOrder", 7}, {"userMonsterId", 1}, {"targetCount", 1}});
  };
  Json all = ParseJson(store().allChallengesJSON);
  for (const Entry& entry : {bound(105, "ChallengeHireMonster"), bound(106, "ChallengeCoinsCollectedManyFights")}) {
    // The dump and the second parse turn the ordered entry into the Json type of the list.
    all.push_back(ParseJson(entry.dump()));
  }
  manager().ReconstructAll(all.dump(), "[]", "[]");
  manager().ReconstructActive("[66,106,105,2]", "[{},{},{},{}]");
  EXPECT_EQ(ActiveIds(), "[106,105,66,2]");
  // The two single challenges leave the list for good, while the chain stays as dismissed and
  // moves behind challenge 2.
  EXPECT_TRUE(manager().MonsterDismissed(1));
  EXPECT_EQ(ActiveIds(), "[2,66]");
  EXPECT_TRUE(manager().activeChallenges.back()->dismissed);
  // Nothing is left to remove or dismiss, which the result reports as false.
  EXPECT_FALSE(manager().MonsterDismissed(1));
}

TEST_F(Challenges, APlaceChallengeCountsWinsAtExactlyItsPlaceAndKeepsItsMonster) {
  const Place there(25.28, 54.68);
  // One metre is 0.001 km, converted to degrees for this latitude because degrees of longitude get
  // shorter towards the poles.
  const Place aMetreAway(there.lon + GPSWrapper::KilometersToLongitudeDelta(there.lat, 0.001), there.lat);
  // The type is the plain Place, with coordinates only, so the name and the monster have to be
  // filled in by the challenge.
  const Entry plain{{"type", "PersistentDataStructures.Place"},
                    {"info", Entry{{"lat", there.lat}, {"lon", there.lon}}.dump()}};
  const Entry sight{{"id", 120}, {"targetCount", 2}, {"monsterAtPlace", plain.dump()}};
  manager().ReconstructAll(Entry::array({Typed("ChallengeDefeatMonsterAtPOI", sight)}).dump(), "[]", "[]");
  manager().ReconstructActive("[120]", "[{}]");

  // A plain place is shown as a named one, with a monster that is drawn once.
  const std::shared_ptr<POIPlace> shown = manager().GetActiveChallengePOIs().at(0);
  EXPECT_EQ(shown->description, Translate("SCANNER_MSG_CHALLENGE_POI"));
  EXPECT_TRUE(store().allMonsters.Find(shown->_placeObjectId));
  // The drawn monster has to be part of the progress text. Otherwise rebuilding the list could put
  // a different one at the place.
  manager().ReconstructActive("[120]", store().activeChallengesProgressJSON());
  EXPECT_EQ(manager().GetActiveChallengePOIs().at(0)->_placeObjectId, shown->_placeObjectId);

  const ChallengeFightInfo info;
  // Gives the total after each fight, so the expected values below build on one another and their
  // order matters.
  const auto fightAt = [&](const Place* place, bool won) {
    manager().UserEndedFight(monster(), monster(), won, FightType::GPSPOISpot, place, info);
    return manager().RunningAt(0)->GetChallengeSingle()->progressCount();
  };
  EXPECT_EQ(fightAt(&aMetreAway, true), 0);
  // A fight without a place must be accepted and must not count.
  EXPECT_EQ(fightAt(nullptr, true), 0);
  EXPECT_EQ(fightAt(&there, false), 0);
  EXPECT_EQ(fightAt(&there, true), 1);
  // The shown place is another object of another type than the plain one, and matches by its
  // coordinates.
  EXPECT_EQ(fightAt(shown.get(), true), 2);
}

TEST_F(Challenges, ARewardIsPaidOnceEvenIfThePlayerMovesOnBeforeTheAnswer) {
  const int coins = store().currency1.intValue();
  StartACollectThatTheBackendHolds();
  // Choosing another challenge changes what the info box shows while the payment for challenge 2
  // is still open. The direct call to Collect that follows is a second attempt at the same reward.
  Play(R"x(tap "Level Up! (0/1)")x");
  manager().Collect(2);
  Play("backend release\nwait 1\nexpect not \"Make a Team (1/1)\"\nrestart");
  // The reward of 250 is added once; a second payment would show as 500. Reading it after the
  // restart also proves that it was saved.
  EXPECT_EQ(store().currency1.intValue(), coins + 250);
  EXPECT_FALSE(manager().HasChallengeWithId(2));
  EXPECT_EQ(manager().FindByIdInAllChallenges(2)->currentCompletionCount, 1);
}

TEST_F(Challenges, ANewDayBringsOneMoreRandomChallengeWithItsReward) {
  // Challenge 31 is complete at 200 and can be collected at once. Challenge 2 stays behind, so
  // that the list is not empty afterwards.
  manager().ReconstructActive("[31,2]", R"([{"p":200},{}])");
  Play(R"x(tap Challenges
          wait 1
          tap "Collector (200/200)"
          tap Collect
          wait not "Collector (200/200)"
          tap Back
          wait Manage)x");
  ASSERT_TRUE(store().randomChallengeCountUpdateTimestamp);
  // Later on the same day nothing comes; after 02:00 one does, and the top row says so.
  Play("pause\nclock 2025-05-14T23:30\nresume\nwait 5");
  EXPECT_EQ(ActiveIds(), "[2]");
  // The daily reward opens over the screen and has to be closed before the badge in the top row is
  // awaited.
  Play(R"x(pause
          clock 2025-05-15T02:30
          resume
          wait "Daily reward"
          tap DialogCancel
          wait not "Daily reward"
          wait Challenges/NewBadge)x");
  ASSERT_EQ(manager().activeChallenges.size(), 2u);
  // Whether the new challenge stands before or after the old one depends on which was drawn, so it
  // is found as the one whose id is not 2.
  const auto added = manager().activeChallenges.front()->id == 2 ? manager().activeChallenges.back()
                                                                 : manager().activeChallenges.front();
  EXPECT_TRUE(added->Is<IActivateChallengeRandomly>());
  EXPECT_TRUE(added->newlyAdded);
}

TEST_F(Challenges, ADismissedTourComesBackAtItsStep) {
  manager().ReconstructActive("[12]", R"([{"cur":1}])");
  // Dismissing takes two taps, the button and then the dialog's action that confirms it.
  Play("tap Challenges\nwait 1\ntap Dismiss\nwait 1\ntap DialogAction\nwait 1");
  EXPECT_FALSE(manager().HasChallengeWithId(12));
  // Reports a position in the tour's area, which brings the dismissed tour back into the list.
  manager().PositionChanged(25.286469, 54.685406, 1);
  // One finished step of 11 is 9 percent, cut down from 9.09. A tour started afresh would show 0.
  Play("tap Back\nwait 1\ntap Challenges\nwait \"9% Vilnius Sightseeing (0/1)\"");
  EXPECT_EQ(manager().GetActiveChallengePOIs().size(), 2u);
}

TEST_F(Challenges, BrokenTextsLeaveTheListsAsTheyWere) {
  manager().ReconstructActive("[2,1]", R"([{"p":1},{}])");
  const std::string catalogue = store().allChallengesJSON;
  const int version = store().allChallengesVersion;

  // From the backend's general data: the game goes on with the old catalogue.
  const auto general = FromJson<GeneralDataResponse>(
      R"({"challengesVersion":9,"challengesJSON":"[{\"type\":\"PersistentDataStructures.Nonsense\",\"info\":\"{}\"}]"})");
  // Text, version and list have to stay together. If the new version were kept with the old text,
  // the two would no longer match.
  EXPECT_FALSE(ApplyCatalogues(store(), general));
  EXPECT_TRUE(Logged("The backend's challenges are unreadable"));
  EXPECT_EQ(store().allChallengesJSON, catalogue);
  EXPECT_EQ(store().allChallengesVersion, version);
  EXPECT_EQ(manager().allChallenges.size(), 33u);

  // Ids or progress that are not JSON, also in the backend's record of the account.
  EXPECT_THROW(manager().ReconstructActive("[2,", "[{}]"), JsonError);
  // Here the catalogue itself is fine and only the progress is broken, yet nothing may be
  // replaced. All texts have to be read before the first list changes.
  EXPECT_THROW(manager().ReconstructAll(catalogue, "[31]", "[{"), JsonError);
  UserChallenges record;
  // One later than the store's own timestamp, so that the record is newer and its texts are read.
  record.prevUpdateTimestamp = store().prevChallengesUpdateTimestamp + 1;
  record.activeChallengesId = "[31]";
  record.activeChallengesProgress = "[{";
  store().challengeSync.Merge(record);
  EXPECT_TRUE(Logged("The backend's challenge progress is unreadable"));
  EXPECT_EQ(ActiveIds(), "[2,1]");
  EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->progressCount(), 1);

  // A fresh store has no texts at all, and no challenges.
  manager().ReconstructActive("", "");
  EXPECT_EQ(ActiveIds(), "[]");
}

TEST_F(Challenges, AChangeMadeWhileASyncIsUnderWayIsNotUndoneByItsAnswer) {
  manager().ReconstructActive("[32]", R"([{"p":10}])");
  // The fault has to be in place before the first count, so that the sync which carries 15 is the
  // one that waits.
  backend().faults().Inject("UpdateChallenges", server::Fault::Hold);
  manager().UserPedometerCheck(0, 5);
  StepSeconds(1);
  // Counted while the first sync is open. When its answer with the older state arrives, it must
  // not replace the newer one.
  manager().UserPedometerCheck(0, 7);
  StepSeconds(1);
  backend().faults().Release();
  StepSeconds(3);

  // 10 at the start, then 5 and 7. Taking over the first answer would leave 15.
  EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->progressCount(), 22);
  // A second sync has to carry the later count, so nothing may be pending only after that one is
  // answered too.
  EXPECT_FALSE(store().challengeSync.isPending());
  // The backend has the later state too.
  std::string onBackend;
  // Asks the backend directly, since the store alone could not show what was received. The answer
  // comes in a callback, so the test steps until it is there.
  BackendAPI::instance().GetUserData({}, [&](std::shared_ptr<UserDataResponse> account) {
    onBackend = account->userChallenges->activeChallengesProgress;
  });
  ASSERT_TRUE(StepUntil([&] { return !onBackend.empty(); }));
  EXPECT_THAT(onBackend, testing::HasSubstr(R"("p":22)"));
}

TEST_F(Challenges, ACollectThatIsUnderWayFinishesAfterTheScreenHasGone) {
  const int coins = store().currency1.intValue();
  StartACollectThatTheBackendHolds();
  // The screen is left and opened again, so the button is a new one and must learn from the
  // manager that the collect is still open.
  Play(R"x(tap Back
          wait Manage
          tap Challenges
          wait 1
          tap "Make a Team (1/1)"
          wait 0.5)x");
  // Neither the button nor the manager starts it again.
  EXPECT_FALSE(CanCollect());
  manager().Collect(2);
  // The release comes after the screen has been closed, so paying and removing the challenge must
  // not depend on that screen.
  Play("tap Back\nwait Manage\nbackend release\nwait 1");
  EXPECT_EQ(store().currency1.intValue(), coins + 250);
  EXPECT_EQ(ActiveIds(), "[1]");
  // And it lasts beyond a restart.
  Relaunch();
  EXPECT_EQ(ActiveIds(), "[1]");
  EXPECT_EQ(manager().FindByIdInAllChallenges(2)->currentCompletionCount, 1);
}

TEST_F(Challenges, AGrantThatWasGivenUpLeavesTheChallengeCollectable) {
  manager().ReconstructActive("[2]", R"([{"p":1}])");
  // The grant fails three times with status 500. The long wait lets the retries run out before the
  // state is checked.
  Play(R"x(tap Challenges
          wait 1
          tap "Make a Team (1/1)"
          backend fault User/AddUserCurrencies 500 3
          tap Collect
          wait 8)x");
  // The mark of an open collect has to be cleared on failure as well, or the button would stay
  // disabled and the reward out of reach.
  EXPECT_FALSE(manager().IsBeingCollected(2));
  EXPECT_TRUE(CanCollect());
  EXPECT_TRUE(manager().HasChallengeWithId(2));
}

TEST_F(Challenges, ButtonsActOnTheChallengeThatTheyShowedAfterTheListHasMoved) {
  manager().ReconstructActive("[13,2]", R"([{"cur":1},{}])");
  // The dialog opens for challenge 13, which stands first in the list at this moment.
  Play("tap Challenges\nwait 1\ntap Dismiss");
  // The list is rebuilt under the dialog, with another challenge in front.
  manager().ReconstructActive("[14,13,2]", R"([{},{"cur":1},{}])");
  Play("wait DialogAction\ntap DialogAction\nwait 1");
  // Challenge 14 now has the place that 13 had. A button that remembered the index would have
  // dismissed 14 instead of 13.
  EXPECT_EQ(ActiveIds(), "[14,2,13]");
  EXPECT_TRUE(manager().activeChallenges.back()->dismissed);

  // What was shown as completed is no longer, so the collect pays nothing.
  manager().ReconstructActive("[2]", R"([{"p":1}])");
  Play("tap Back\nwait Manage\ntap Challenges\nwait 1\ntap \"Make a Team (1/1)\"\nwait Collect");
  // The screen still shows the challenge as complete, but the rebuilt one has no progress. The
  // collect has to look at the present state before it pays.
  manager().ReconstructActive("[2]", R"([{"p":0}])");
  const int coins = store().currency1.intValue();
  Play("tap Collect\nwait 1");
  EXPECT_EQ(store().currency1.intValue(), coins);
  EXPECT_EQ(ActiveIds(), "[2]");
}

TEST_F(Challenges, AChainThatTheCatalogueHasShortenedIsShownAsDoneAndLeavesWhenCollected) {
  // Chain 66 has six steps, with indices 0 to 5, so a current step of 6 points behind the last
  // one.
  manager().ReconstructActive("[66]", R"([{"cur":6}])");
  Logged("currentChallenge is invalid");
  // No step is left to take a reward from, so the button offers 0. Collecting still has to work,
  // or the chain would stay in the list forever.
  Play(R"x(tap Challenges
          wait "Trunkle story"
          tap "Trunkle story"
          wait "Collect 0"
          tap Collect
          wait 1)x");
  Logged("currentChallenge is invalid");
  EXPECT_EQ(ActiveIds(), "[]");
  // Leaving this way counts as a completion of the chain.
  EXPECT_EQ(manager().FindByIdInAllChallenges(66)->currentCompletionCount, 1);
}

}  // namespace
}  // namespace fk
