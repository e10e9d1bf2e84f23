#include <nlohmann/json.hpp>

#include "catalogue/poi_data_provider.h"
#include "challenges/challenge_chains.h"
#include "challenges/challenge_fight_info.h"
#include "challenges/challenges_manager.h"
#include "challenges/challenges_provider.h"
#include "challenges/place_challenges.h"
#include "engine/json_reader.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

class Challenges : public GameTest {
 public:
  Challenges() { LaunchAsPlayer(); }

  static ChallengesManager& manager() { return ChallengesManager::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static OwnedMonster& monster() { return *store().userOwnedMonsters_list.front(); }
};

TEST_F(Challenges, TheCatalogueIsServedWholeAndItsSightsAreOnTheMap) {
  EXPECT_THROW(manager().ReconstructAll(R"([{"type":"Nonsense","info":"{}"}])", "[]", "[]"), JsonError);
  EXPECT_EQ(manager().allChallenges.size(), 33u);
  EXPECT_EQ(ChallengeBase::SerializeList(manager().allChallenges), ChallengesProvider::AllChallengesIniterTEMP());
  int sights = 0;
  for (const int id : {12, 13, 14, 15}) {
    for (const auto& step : dynamic_cast<ChallengeContinuous&>(*manager().FindByIdInAllChallenges(id)).allChallenges) {
      sights += IndexOfSamePlace(POIDataProvider::poidata(), *dynamic_cast<PlaceChallenge&>(*step).monsterAtPlace) >= 0;
    }
  }
  EXPECT_EQ(sights, 38);
}

TEST_F(Challenges, EachKindCountsByItsOwnRule) {
  ChallengeFightInfo info;
  info.fightStartTime = DateTime::Of(2025, 5, 14, 0, 29, 20);
  info.fightEndTime = DateTime::Of(2025, 5, 14, 0, 30);
  info.player1Info = {
      .coinsGenerated = 3, .coinsCollected = 1, .lifeOnStart = 50, .maxLifeOnStart = 100, .lifeOnEnd = 10};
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
    entry["targetCount"] = 5;
    const Json typed{{"type", "PersistentDataStructures.Challenge" + type}, {"info", entry.dump()}};
    manager().ReconstructAll("[" + typed.dump() + "]", "[]", "[]");
    manager().ReconstructActive("[0]", "[{}]");
    for (const bool won : {true, false}) {
      manager().UserEndedFight(monster(), monster(), won, FightType::RandomPlayer, nullptr, info);
    }
    manager().ReconstructActive("[0]", store().activeChallengesProgressJSON());
    EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->progressCount(), progress) << type << members;
  }
}

TEST_F(Challenges, ARewardIsPaidOnceEvenIfThePlayerMovesOnBeforeTheAnswer) {
  manager().ReconstructActive("[2,1]", R"([{"p":1},{}])");
  const int coins = store().currency1.intValue();
  Play(R"x(tap Challenges
           wait 1
           tap "Make a Team (1/1)"
           backend fault User/AddUserCurrencies hold
           tap Collect
           tap "Level Up! (0/1)")x");
  manager().Collect(2);
  Play("backend release\nwait 1\nexpect not \"Make a Team (1/1)\"\nrestart");
  EXPECT_EQ(store().currency1.intValue(), coins + 250);
  EXPECT_FALSE(manager().HasChallengeWithId(2));
  EXPECT_EQ(manager().FindByIdInAllChallenges(2)->currentCompletionCount, 1);
}

TEST_F(Challenges, ADismissedTourComesBackAtItsStep) {
  manager().ReconstructActive("[12]", R"([{"cur":1}])");
  Play("tap Challenges\nwait 1\ntap Dismiss\nwait 1\ntap DialogAction\nwait 1");
  EXPECT_FALSE(manager().HasChallengeWithId(12));
  manager().PositionChanged(25.286469, 54.685406, 1);
  Play("tap Back\nwait 1\ntap Challenges\nwait \"9% Vilnius Sightseeing (0/1)\"");
  EXPECT_EQ(manager().GetActiveChallengePOIs().size(), 2u);
}

}  // namespace
}  // namespace fk
