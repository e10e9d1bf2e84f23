// Challenges as records: their progress texts, copies, chains, names and the area trigger.
#include <nlohmann/json.hpp>

#include "challenges/challenge_chains.h"
#include "challenges/challenge_fight_info.h"
#include "challenges/fight_challenges.h"
#include "engine/clock.h"
#include "engine/json.h"
#include "exploration/gps_wrapper.h"
#include "exploration/place.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Entry = nlohmann::ordered_json;

// The info is dumped to text before it goes into the entry, because a record carries its members
// as a JSON text within the JSON.
Entry Typed(const std::string& type, const Entry& info) {
  return {{"type", "PersistentDataStructures." + type}, {"info", info.dump()}};
}

// Goes through the list reader with a list of one, so that the type name picks the class just as
// it does for a whole catalogue.
std::shared_ptr<ChallengeBase> Read(const std::string& type, const Entry& info) {
  RecordList<ChallengeBase> list;
  ChallengeBase::DeserializeList(Entry::array({Typed(type, info)}).dump(), list);
  return list.front();
}

// The id is fixed at 12 whatever the members say, and the steps go in as text. The result is seen
// as a ChallengeContinuous, so tests of the area trigger cast it down again.
std::shared_ptr<ChallengeContinuous> Chain(const std::vector<Entry>& steps, const Entry& members = Entry::object()) {
  Entry info = members;
  info["id"] = 12;
  info["allChallengesJSON"] = Entry(steps).dump();
  return std::dynamic_pointer_cast<ChallengeContinuous>(Read("ChallengeChainEnterArea", info));
}

Entry Coins(int target, int progress = 0) {
  return Typed("ChallengeCoinsCollectedManyFights", {{"targetCount", target}, {"progressCount", progress}});
}

class ChallengeModel : public EngineTest {};

TEST_F(ChallengeModel, ProgressTextsWriteShortKeysAndReadLongOnesLast) {
  const auto chain = Chain({Coins(3), Coins(3), Coins(3)});
  chain->currentCompletionCount = 2;
  // The current step is still 0 and is left out of the text, while pPWO is written although the
  // test has not touched it.
  EXPECT_EQ(chain->SerializeProgress(false), R"({"cc":2,"pPWO":true})");

  // The count comes twice, as 1 under its short key and as 4 under its long one, and 4 is what
  // remains. The current step comes as a string instead of a number.
  chain->DeserializeProgress(ParseJson(R"({"cc":1,"currentCompletionCount":4,"cur":"1","pPWO":false})"));
  EXPECT_EQ(chain->currentCompletionCount, 4);
  EXPECT_EQ(chain->currentChallengeInList, 0) << "a value of the wrong kind is ignored";
  EXPECT_FALSE(dynamic_cast<ChallengeChainEnterArea&>(*chain).prevPositionWasOut);

  // Steps beyond the array keep what they had.
  chain->allChallenges[2]->DeserializeProgress(ParseJson(R"({"p":2})"));
  // Two entries for three steps: they are matched by position, so the third step keeps the 2 that
  // it was given just before.
  chain->DeserializeProgress(ParseJson(R"({"cur":1,"all":[{"p":1},{"p":3,"n":false}]})"));
  EXPECT_EQ(chain->currentChallengeInList, 1);
  EXPECT_EQ(chain->allChallenges[1]->GetChallengeSingle()->progressCount(), 3);
  EXPECT_EQ(chain->allChallenges[2]->GetChallengeSingle()->progressCount(), 2);
  const Json active = ParseJson(chain->SerializeProgress(true));
  // With true, the text also holds the steps, and each step's members n, t and d. The step's t is
  // expected to equal the chain's own timestamp.
  EXPECT_EQ(active["all"][1],
            ParseJson(R"({"n":false,"t":)" + std::to_string(chain->timestamp) + R"(,"d":false,"p":3})"));
}

TEST_F(ChallengeModel, ListsAreRebuiltFromIdsAndProgressOfTheSameLength) {
  RecordList<ChallengeBase> catalogue{Read("ChallengeCoinsCollectedManyFights", {{"id", 5}, {"progressCount", 3}})};
  EXPECT_EQ(ChallengeBase::SerializeIdList({}), "[]");
  // Id 9 is unknown and gives null. It has to be dropped together with its progress entry, so that
  // the other ids stay paired with theirs.
  const auto finder = [&](std::int64_t id) { return id == 5 ? catalogue.front() : nullptr; };

  // Moves the clock on from the moment when the catalogue's record was read, so that the timestamp
  // check below can tell a fresh stamp from a copied one.
  StepSeconds(10);
  RecordList<ChallengeBase> active;
  ChallengeBase::ReconstructFromIdAndProgress("[5,9]", R"([{"d":true},{}])", finder, active);
  ASSERT_EQ(active.size(), 1u);
  EXPECT_NE(active.front(), catalogue.front());
  // A copy starts afresh but for the catalogue's members.
  EXPECT_EQ(active.front()->GetChallengeSingle()->progressCount(), 3);
  EXPECT_TRUE(active.front()->dismissed);
  EXPECT_TRUE(active.front()->newlyAdded);
  EXPECT_EQ(active.front()->timestamp, WallClock::UtcNow().ticks);

  // Two ids and three progress entries cannot be paired. The error is logged, and the one
  // challenge that the list held before is gone too.
  ChallengeBase::ReconstructFromIdAndProgress("[5,5]", "[{},{},{}]", finder, active);
  EXPECT_TRUE(Logged("ERROR: ReconstructFromIdAndProgress - (progressArray.Count != idList.Count)"));
  EXPECT_TRUE(active.empty());
  // This variant writes into the records of the given list itself, so a mismatch must leave their
  // counts untouched.
  ChallengeBase::DeserializeProgressListById("[5]", R"([{"cc":1},{"cc":2}])", catalogue);
  EXPECT_TRUE(Logged("ERROR: DeserializeProgressListById - (progressArray.Count != idList.Count)"));
  EXPECT_EQ(catalogue.front()->currentCompletionCount, 0);
}

TEST_F(ChallengeModel, AChainsPercentCountsItsStepsInSinglePrecision) {
  // The percent is the finished steps plus the share of the current one, over all steps, cut to a
  // whole number: (1 + 1/3) / 3 gives 44. A step with a target of 0 counts as full, so 2 of 3
  // gives 66. 101 stands for a current step that is no single challenge or lies beyond the list.
  const struct {
    std::vector<Entry> steps;
    int current;
    int percent;
  } cases[] = {
      {{Coins(3), Coins(3, 1), Coins(3)}, 1, 44},
      {{Coins(3), Coins(3, 3)}, 1, 100},
      {{Coins(3), Coins(0), Coins(3)}, 1, 66},
      {{Coins(7), Coins(7), Coins(7)}, 0, 0},
      {{Coins(2), Typed("ChallengeChainHireMonster", {{"allChallengesJSON", "[]"}})}, 1, 101},
      {{Coins(3)}, 1, 101},
  };
  for (const auto& [steps, current, percent] : cases) {
    const auto chain = Chain(steps);
    chain->currentChallengeInList = current;
    EXPECT_EQ(chain->GetProgressInPercent(), percent) << Entry(steps).dump() << " at " << current;
  }
  Logged("currentChallenge is invalid");
}

TEST_F(ChallengeModel, AnalyticsNamesAreCutAndKept) {
  const auto single = Read("ChallengeCoinsCollectedManyFights", {{"id", 7}, {"caption_EN", "Win 3 fights!"}});
  // The id is padded to four digits, and the spaces and the exclamation mark of the caption become
  // underscores.
  EXPECT_EQ(single->analyticsName(), "0007_Win_3_fights_");
  single->caption_EN = "Another caption";
  // The name was built at the first call and is kept, so the new caption does not show.
  EXPECT_EQ(single->analyticsName(), "0007_Win_3_fights_");
  // Five characters of id and underscore plus 60 of caption would make 65.
  EXPECT_EQ(Read("ChallengeStepsWalked", {{"id", 31}, {"caption_EN", std::string(60, 'a')}})->analyticsName().size(),
            40u);
  EXPECT_EQ(Read("ChallengeStepsWalked", {{"id", 31}})->analyticsName(), "0031_");

  const auto chain =
      Chain({Coins(1), Typed("ChallengeStepsWalked", {{"caption_EN", "Beat it!"}})}, {{"caption_EN", "City Tour"}});
  chain->currentChallengeInList = 1;
  // The parts are the chain's id, the index of the current step counted from 0 in two digits, the
  // chain's caption, and the step's caption after a double underscore.
  EXPECT_EQ(chain->analyticsNameWithSubchallenge(), "0012_01_City_Tour__Beat_it_");
}

TEST_F(ChallengeModel, AnAreaStartsItsChainOnTheWayIn) {
  const Place centre(25.286469, 54.685406);
  // The radius is set to precisely this computed distance, so the first check below tells whether
  // the comparison is strict.
  const double onTheEdge = GPSWrapper::WorldDistance(centre, 25.3, 54.685406);
  const auto chain = Chain({Coins(1)}, {{"generateAtPlace", {{"lat", centre.lat}, {"lon", centre.lon}}},
                                        {"generateAtDistanceInKm", onTheEdge}});
  auto& area = dynamic_cast<ChallengeChainEnterArea&>(*chain);
  EXPECT_FALSE(area.PositionChanged(25.3, 54.685406)) << "the edge lies outside";
  EXPECT_TRUE(area.PositionChanged(centre.lon, centre.lat));
  // Only the change from outside to inside reports true. Staying inside does not, and the player
  // has to leave before the same position counts again.
  EXPECT_FALSE(area.PositionChanged(centre.lon, centre.lat));
  EXPECT_FALSE(area.PositionChanged(26, 54.685406));
  EXPECT_TRUE(area.PositionChanged(centre.lon, centre.lat));
  // A completion lets it start again where the player stands.
  area.Complete();
  EXPECT_TRUE(area.PositionChanged(centre.lon, centre.lat));
}

}  // namespace
}  // namespace fk
