// The kinds of challenge that the built-in catalogue leaves out, served by the real backend from a catalogue of their
// own and fed by real fights, steps, level-ups and a conversation.
#include <filesystem>
#include <fstream>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "app/driver/account_plan.h"
#include "challenges/challenge_base.h"
#include "challenges/challenges_manager.h"
#include "challenges/place_challenges.h"
#include "engine/scene.h"
#include "engine/temporary_folder.h"
#include "exploration/gps_wrapper.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/fight_manager.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

using Entry = nlohmann::ordered_json;

constexpr double kStartLat = 54.6845;
constexpr double kStartLon = 25.2872;
constexpr int kTrunkle = 1;
constexpr int kBo = 13;
constexpr float kStrangerKm = 0.04f;
// A chance at which Trunkle, tapping his first ability, wins the first quick fight.
constexpr std::uint64_t kFirstFightIsWon = 3;

Entry Typed(const std::string& type, const Entry& info) {
  return {{"type", "PersistentDataStructures." + type}, {"info", info.dump()}};
}

std::string List(std::initializer_list<Entry> entries) { return Entry(entries).dump(); }

Entry Single(int id, const char* caption, const char* description, int reward, int target) {
  return {{"id", id},
          {"maxCompletionCount", 1},
          {"sortingOrder", 10},
          {"caption", caption},
          {"description", description},
          {"icon", "default"},
          {"rewardCurrency1", reward},
          {"targetCount", target}};
}

Entry With(Entry entry, const Entry& members) {
  entry.update(members);
  return entry;
}

// One of each kind that the game's own catalogue does not use, activated as a new player's would be: ids 1, 2 and 31
// as the first set, 40 as the only random one with a weight, a chain for Trunkle and a tour where the player stands.
std::string FixtureCatalogue() {
  const Entry step{{"id", 0}, {"sortingOrder", 7}, {"icon", "default"}};
  const Entry trunkleTrials =
      With(Single(50, "Trunkle trials", "Trunkle trials", 0, 0),
           {{"sortingOrder", 7},
            {"userMonsterId", kTrunkle},
            {"allChallengesJSON",
             List({Typed("ChallengeDefeatMonstersWithLowHealthPercentage",
                         With(step, {{"caption", "Close Call"},
                                     {"description", "Win with 100% of your health or less."},
                                     {"percentageOfLife", 100},
                                     {"rewardCurrency1", 30},
                                     {"targetCount", 1},
                                     {"userMonsterId", kTrunkle}})),
                   Typed("ChallengeBombsCollectedInOneFight", With(step, {{"caption", "Bomb Squad"},
                                                                          {"description", "Fight, bombs or no bombs."},
                                                                          {"bombsInOneFight", 0},
                                                                          {"rewardCurrency1", 30},
                                                                          {"targetCount", 1}}))})}});
  const Entry stranger =
      With(Single(60, "Stranger in Town", "City exploration", 0, 0),
           {{"sortingOrder", 5},
            {"canCancel", true},
            {"generateAtPlace", {{"lat", kStartLat}, {"lon", kStartLon}}},
            {"generateAtDistanceInKm", 2},
            {"placeName", "Old Town"},
            {"allChallengesJSON", List({Typed("ChallengeDefeatMonsterAtGeneratedPlace",
                                              With(step, {{"caption", "The Stranger"},
                                                          {"description", "Someone waits just east of you."},
                                                          {"generateEnemyMonsterId", kBo},
                                                          {"generateEnemyMonsterDistance", kStrangerKm},
                                                          {"conversationIdBeforeFight", 0},
                                                          {"interactionType", 2},
                                                          {"rewardCurrency1", 80},
                                                          {"targetCount", 1}})),
                                        Typed("ChallengeStepsWalked", With(step, {{"caption", "Walk It Off"},
                                                                                  {"description", "Take 20 steps."},
                                                                                  {"rewardCurrency1", 20},
                                                                                  {"targetCount", 20}}))})}});
  return List({
      Typed("ChallengeLevelUpOneMonsterToLevel",
            With(Single(1, "Grow Up", "Bring a monster to level 3.", 60, 3), {{"chanceToGenerate", 0}})),
      Typed("ChallengeUseCookie",
            With(Single(2, "Snack Time", "Eat 2 cookies in fights.", 40, 2), {{"chanceToGenerate", 0}})),
      Typed("ChallengeCoinsCollectedInOneFight",
            With(Single(31, "Coin Grabber", "Grab 2 coins in each of 3 fights.", 50, 3),
                 {{"coinsInOneFight", 2}, {"chanceToGenerate", 0}})),
      Typed("ChallengeWithoutCriticalDamageInRow",
            With(Single(40, "Clean Sweep", "Win 3 fights in a row without a critical hit.", 70, 3),
                 {{"maxCompletionCount", 0}, {"chanceToGenerate", 10}})),
      Typed("ChallengeChainHireMonster", trunkleTrials),
      Typed("ChallengeChainEnterArea", stranger),
  });
}

// The shipped pack, with the fixture in place of its challenges. One for each test program, which may run beside
// others.
GameOptions FixtureContent() {
  static const TemporaryFolder folder;
  const std::filesystem::path pack = folder.path() / "content";
  if (!std::filesystem::exists(pack)) {
    std::filesystem::copy(FENDRAKE_SOURCE_DIR "/content", pack);
    std::ofstream(pack / "challenges.json") << Entry{{"version", 3}, {"challengesJSON", FixtureCatalogue()}};
  }
  return {.contentFolder = pack, .seed = kFirstFightIsWon};
}

class ChallengeKinds : public GameTest {
 public:
  ChallengeKinds() : GameTest(FixtureContent()) {
    LaunchAsPlayer();
    // As the choice of a first monster does, for a player who has none yet.
    manager().ReconstructActive("[]", "[]");
    manager().AddRandomChallengesIfNeeded(store().randomChallengeCountUpdateTimestamp, 1, true);
    manager().MonsterAcquired(monster(), 1);
  }

  static ChallengesManager& manager() { return ChallengesManager::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static OwnedMonster& monster() { return *store().userOwnedMonsters_list.front(); }
  static std::int64_t Progress(std::int64_t id) {
    return manager().RunningAt(manager().IndexOfRunning(id))->GetChallengeSingle()->progressCount();
  }

  // A quick fight, played to its end with a cookie and every drop tapped. Gives what the fight counted.
  ChallengePlayerActionInfo QuickFight() {
    Play(R"x(clock +14400
            tap Fight
            wait QuickFight
            tap QuickFight
            wait screen fight
            wait SkipTurnButton
            tap CookieBoxButton
            wait CookieButton_0
            tap CookieButton_0
            tap Coin SecondClickCatcher Ability1Button until DialogCancel)x");
    const ChallengePlayerActionInfo counted = FindComponent<FightManager>()->challengeFightActions.player1Info;
    Play("tap DialogCancel AddAttack until QuickFight\ntap DialogCancel Back until Manage");
    return counted;
  }

  // From the main screen to the map, allowing the location on the way.
  void OpenTheMap() {
    Play(R"x(tap Fight
            wait Seek
            tap Seek
            wait "Use location"
            tap "Use location"
            wait "Allow"
            tap "Allow"
            wait 1
            tap Seek
            wait Scan
            wait 3)x");
  }
};

TEST_F(ChallengeKinds, EachCountsWhatARealFightDid) {
  ASSERT_EQ(ChallengeBase::SerializeIdList(manager().activeChallenges), "[50,40,31,2,1]");
  AdvanceAccount({.cookieSlots = 1, .items = {{1, ItemType::Cookie, 2}}}, [this] { Step(); });
  Play(R"x(tap Challenges
          wait "0% Trunkle trials: Close Call (0/1)"
          expect "Clean Sweep (0/3)"
          expect "Coin Grabber (0/3)"
          expect "Snack Time (0/2)"
          wheel -10
          wait "Grow Up (1/3)"
          tap Back
          wait Manage)x");

  const ChallengePlayerActionInfo first = QuickFight();
  ASSERT_GT(first.lifeOnEnd, 0) << "the first fight was lost";
  Play("expect sound ChallengeComplete");
  EXPECT_EQ(Progress(2), first.cookiesUsed.at(1));
  EXPECT_EQ(Progress(31), first.coinsCollected >= 2 ? 1 : 0);
  EXPECT_EQ(Progress(40), first.criticalHitCount_enemy == 0 ? 1 : 0);
  EXPECT_TRUE(manager().RunningAt(0)->IsCompleted());

  // The chain's step is paid on the screen, and the next one counts the next fight.
  const int coins = store().currency1.intValue();
  Play(R"x(tap Challenges
          wait "Close Call (1/1)"
          tap "Close Call (1/1)"
          wait Collect
          tap Collect
          wait "50% Trunkle trials: Bomb Squad (0/1)"
          tap Back
          wait Manage)x");
  EXPECT_EQ(store().currency1.intValue(), coins + 30);

  const ChallengePlayerActionInfo second = QuickFight();
  EXPECT_EQ(Progress(2), std::min(2, first.cookiesUsed.at(1) + second.cookiesUsed.at(1)));
  EXPECT_EQ(Progress(31), (first.coinsCollected >= 2) + (second.coinsCollected >= 2));
  // A lost fight leaves the run as it was.
  const std::int64_t run = first.criticalHitCount_enemy == 0 ? 1 : 0;
  EXPECT_EQ(Progress(40), second.lifeOnEnd <= 0 ? run : second.criticalHitCount_enemy == 0 ? run + 1 : 0);
  EXPECT_TRUE(manager().RunningAt(0)->IsCompleted());

  // The level follows the player's monsters, without an event.
  AdvanceAccount({.monsters = {{kTrunkle, 3}}}, [this] { Step(); });
  Play(R"x(tap Challenges
          wait "100% Trunkle trials: Bomb Squad (1/1)"
          wheel -10
          wait "Grow Up (3/3)"
          expect "Snack Time (2/2)")x");
}

TEST_F(ChallengeKinds, AGeneratedPlaceAsksForItsConversationBeforeTheFight) {
  OpenTheMap();
  Play("tap Scan\nwait Marker0\nwait 3");
  // The tour has started where the player stands, and its first place lies just east.
  ASSERT_EQ(manager().IndexOfRunning(60), 0);
  const RecordList<POIPlace> places = manager().GetActiveChallengePOIs();
  ASSERT_EQ(places.size(), 1u);
  const std::shared_ptr<POIPlace> stranger = places.front();
  EXPECT_NEAR(GPSWrapper::WorldDistance(*stranger, kStartLon, kStartLat), kStrangerKm, 0.002);
  EXPECT_EQ(stranger->_placeObjectId, kBo);
  EXPECT_EQ(ScannerScreenActions::allVisiblePlaces().front(), stranger);
  // An answer of the backend leaves the place as it was, because it only repeats what was sent.
  manager().UserMonsterLevelUp(monster());
  StepSeconds(2);
  EXPECT_FALSE(store().challengeSync.isPending());
  EXPECT_EQ(manager().GetActiveChallengePOIs().front(), stranger);

  const int coins = store().currency1.intValue();
  Play(R"x(tap Marker0
          wait Interact
          tap SeekPlace
          wait screen camera
          wait 3
          tap 640 640
          wait NextLine
          tap NextLine
          wait 1
          tap NextLine
          wait 1
          tap NextLine
          wait screen fight)x");
  // The conversation passed the step at once, unpaid and without a dialog; the fight that follows does not matter.
  EXPECT_EQ(manager().RunningAt(0)->GetChallengeSingle()->caption, "Walk It Off");
  EXPECT_EQ(store().currency1.intValue(), coins);
  Play(R"x(expect not sound ChallengeComplete
          wait SkipTurnButton
          tap PauseButton
          wait "Leave"
          tap "Leave"
          wait screen fightTypeSelect
          walk 40 90
          wait 61)x");
  EXPECT_GT(Progress(60), 0);
}

TEST_F(ChallengeKinds, AGeneratedPlaceStaysForTenMinutesAndThenFollowsThePlayer) {
  OpenTheMap();
  const std::shared_ptr<POIPlace> first = manager().GetActiveChallengePOIs().at(0);
  Play("clock +300");
  EXPECT_EQ(manager().GetActiveChallengePOIs().at(0), first);

  constexpr double kNorthLat = kStartLat + 0.009;
  Play(fmt::format("goto {} {}\nwait 2\nclock +301", kNorthLat, kStartLon));
  const std::shared_ptr<POIPlace> moved = manager().GetActiveChallengePOIs().at(0);
  // Just east of where the phone now says the player is, within its few metres of error.
  EXPECT_NE(moved, first);
  EXPECT_NEAR(moved->lat, kNorthLat, 0.0002);
  EXPECT_NEAR(GPSWrapper::WorldDistance(*moved, kStartLon, kNorthLat), kStrangerKm, 0.015);
  EXPECT_GT(moved->lon, kStartLon);
  EXPECT_EQ(moved->_placeObjectId, kBo);
}

}  // namespace
}  // namespace fk
