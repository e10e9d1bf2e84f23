/*
 * Builds the catalog of challenges in code and returns it serialized as one string. The entry
 * point at the end creates an empty list and passes it to the builders for singles, three monster
 * stories and city tours; that list is the only state they share. Small templates create a record,
 * append it and hand back a reference for the remaining fields. Stories and tours are chains whose
 * steps go into the chain's own list with id 0, while entries of the main list have distinct ids.
 * Texts are formatted during the build, so a number must be set before the description that quotes
 * it.
 */
#include "challenges/challenges_provider.h"

#include <fmt/format.h>

#include "challenges/challenge_chains.h"
#include "challenges/fight_challenges.h"
#include "challenges/place_challenges.h"
#include "challenges/team_challenges.h"
#include "exploration/place.h"
#include "records/monster.h"

namespace fk {
namespace {

using Challenges = RecordList<ChallengeBase>;
using enum FightType;

// On the screen, tours come first.
constexpr int kTourOrder = 5;
// With 5, 7 and 10 the stories stand between the tours and the singles. The steps of a story carry
// this value as well.
constexpr int kStoryOrder = 7;
constexpr int kSingleOrder = 10;

constexpr char kTourIcon[] = "worldDefender";
constexpr int kSightReward = 50;
// Paid for the final stop only, so a tour of 10 stops is worth 9 * 50 + 100 = 550.
constexpr int kLastSightReward = 100;

// The values that singles and chain steps have in common, filled by position: {"Level Up!",
// "levelUp", 250, 1} is a reward of 250 for a target of 1. Both numbers are int, so swapping them
// still compiles.
struct Task {
  const char* caption;
  const char* icon;
  int reward;
  int target;
};

struct City {
  const char* name;
  // Latitude comes first here and in Sight, while Place and POIPlace are built with longitude
  // first. AddTour turns the order round.
  double lat, lon;
  double radiusInKm;
};

// One stop of a tour. The name serves twice, as the description of the place and inside the text
// of the step.
struct Sight {
  double lat, lon;
  POIType type;
  const char* name;
};

// The reference stays valid while the list grows, because the list holds shared pointers and only
// those are moved. It is good for as long as some pointer still owns the record.
template <class Kind>
Kind& Add(Challenges& list, int id, int sortingOrder) {
  const auto challenge = std::make_shared<Kind>();
  challenge->id = id;
  challenge->sortingOrder = sortingOrder;
  list.push_back(challenge);
  return *challenge;
}

// Kind needs the four fields set here. Whatever else it has keeps its class default until the
// caller assigns it, such as chanceToGenerate or maxCompletionCount.
template <class Kind>
Kind& AddSingle(Challenges& list, int id, const Task& task, int sortingOrder = kSingleOrder) {
  Kind& single = Add<Kind>(list, id, sortingOrder);
  single.caption = task.caption;
  single.icon = task.icon;
  single.rewardCurrency1 = task.reward;
  single.targetCount = task.target;
  return single;
}

// Starts a chain for one monster that can be completed once. The monster id follows the same
// numbering as enemyMonsterId below: 1 is Trunkle, 13 is Bo and 14 is Slender. Name and id are
// passed separately and have to agree; "Bo" gives "Bo story" as both caption and description.
ChallengeChainHireMonster& AddStory(Challenges& list, int id, int monsterId, const char* name, const char* icon) {
  auto& story = Add<ChallengeChainHireMonster>(list, id, kStoryOrder);
  story.maxCompletionCount = 1;
  story.userMonsterId = monsterId;
  story.caption = story.description = fmt::format("{} story", name);
  story.icon = icon;
  return story;
}

// Appends to the story's own list, not to the catalog. The monster id is copied at this moment, so
// the story's must already be set, as AddStory does; a later change would not reach the step.
template <class Kind>
Kind& AddStep(ChallengeChainHireMonster& story, const Task& task) {
  Kind& step = AddSingle<Kind>(story.allChallenges, 0, task, kStoryOrder);
  step.maxCompletionCount = 1;
  step.userMonsterId = story.userMonsterId;
  return step;
}

// Builds one chain with a step for each sight, in the order of the vector, so reordering the
// sights changes both the route and which stop pays the higher reward.
void AddTour(Challenges& list, int id, const char* captionPattern, const City& city, const std::vector<Sight>& sights) {
  auto& tour = Add<ChallengeChainEnterArea>(list, id, kTourOrder);
  tour.maxCompletionCount = 1;
  tour.canCancel = true;
  tour.requiredFeatures = {DeviceFeatures::AR};
  // Longitude goes first in this constructor. Both arguments are double, so a swap would compile
  // and put the tour somewhere else on the map.
  tour.generateAtPlace = std::make_shared<Place>(city.lon, city.lat);
  tour.generateAtDistanceInKm = city.radiusInKm;
  tour.placeName = city.name;
  // The pattern is a parameter, so fmt cannot check it at compile time and fmt::runtime is needed;
  // a malformed pattern throws here instead. "Sculptures of {}" with Vilnius gives "Sculptures of
  // Vilnius".
  tour.caption = fmt::format(fmt::runtime(captionPattern), city.name);
  tour.description = "City exploration";
  tour.icon = kTourIcon;

  for (const Sight& sight : sights) {
    const auto place = std::make_shared<POIPlace>(sight.lon, sight.lat);
    place->type = sight.type;
    place->description = sight.name;

    // Finds the last stop by address, which works only because the loop variable is a reference; a
    // copy would never match. With no sights the loop body does not run, so back() is not called
    // on an empty vector.
    const int reward = &sight == &sights.back() ? kLastSightReward : kSightReward;
    auto& step = AddSingle<ChallengeDefeatMonsterAtPOI>(tour.allChallenges, 0, {"", kTourIcon, reward, 1}, kTourOrder);
    // The steps need the same device features as the tour, so the tour's list must be filled
    // before this loop.
    step.requiredFeatures = tour.requiredFeatures;
    step.monsterAtPlace = place;
    step.description = fmt::format("Defeat a monster near {}.", sight.name);
  }
}

// Their order is the order of the random draw.
void AddSingles(Challenges& list) {
  {
    auto& c = AddSingle<ChallengeLevelUp>(list, 1, {"Level Up!", "levelUp", 250, 1});
    c.maxCompletionCount = 1;
    // The level to reach is separate from the target, which stays 1: reaching level 5 once is
    // enough.
    c.toWhatLevel = 5;
    c.description = fmt::format("Reach level {0} with any monster.", c.toWhatLevel);
  }
  {
    auto& c = AddSingle<ChallengeHireMonster>(list, 2, {"Make a Team", "hireMonster", 250, 1});
    c.maxCompletionCount = 1;
    c.description = "Hire the second monster for your team.";
  }
  {
    // Id 31 stands third on purpose of position alone: the place in this list sets the draw order,
    // not the id. A new entry needs an unused id but can go wherever it should be drawn.
    auto& c = AddSingle<ChallengeCoinsCollectedManyFights>(list, 31, {"Collector", "coinCollector", 75, 200});
    c.chanceToGenerate = 20;
    c.maxCompletionCount = 1;
    c.description =
        fmt::format("Collect {0} coins and avoid bombs as they wipe out coins from the screen.", c.targetCount);
  }
  {
    // Twin of id 8 with the same caption and target. This one needs AR, pays 250 and lists only
    // the two GPS fight types; the other needs NoAR, pays 180 and lists RandomPlayer as well.
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 3, {"World Defender", "worldDefender", 250, 10});
    c.chanceToGenerate = 20;
    c.requiredFeatures = {DeviceFeatures::AR};
    c.fightType = {GPSPOISpot, GPSRandomSpot};
    c.description = fmt::format("Defeat any {0} monsters in the real world.", c.targetCount);
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 8, {"World Defender", "petDefeater", 180, 10});
    c.chanceToGenerate = 20;
    c.requiredFeatures = {DeviceFeatures::NoAR};
    c.fightType = {RandomPlayer, GPSPOISpot, GPSRandomSpot};
    c.description = fmt::format("Defeat any {0} monsters.", c.targetCount);
  }
  {
    // Sets no required features, so it has no twin, and RandomPlayer is the only fight type it
    // lists.
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 4, {"Exterminator", "petDefeater", 250, 15});
    c.chanceToGenerate = 20;
    c.fightType = {RandomPlayer};
    c.description = fmt::format("Win {0} fights in the Quick Fight mode.", c.targetCount);
  }
  {
    // The monster is chosen by enemyMonsterId; the name in the text is a separate literal and has
    // to change with it. Ids 6 and 7 follow the same pattern for Bo and Slender.
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 5, {"Trunkle Hater", "trunkle", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::AR};
    c.enemyMonsterId = 1;
    c.fightType = {GPSPOISpot, GPSRandomSpot};
    c.description = fmt::format("Defeat {0} {1} monsters in the real world.", c.targetCount, "Trunkle");
  }
  {
    // NoAR twin of id 5. Unlike the World Defender pair it pays the same 250, and the wording
    // drops "in the real world" because RandomPlayer is listed too. Ids 10 and 11 relate to 6 and
    // 7 in the same way.
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 9, {"Trunkle Hater", "trunkle", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::NoAR};
    c.enemyMonsterId = 1;
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.description = fmt::format("Defeat {0} {1} monsters.", c.targetCount, "Trunkle");
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 6, {"Bo Crusher", "bo", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::AR};
    c.enemyMonsterId = 13;
    c.fightType = {GPSPOISpot, GPSRandomSpot};
    c.description = fmt::format("Defeat {0} {1} monsters in the real world.", c.targetCount, "Bo");
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 10, {"Bo Crusher", "bo", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::NoAR};
    c.enemyMonsterId = 13;
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.description = fmt::format("Defeat {0} {1} monsters.", c.targetCount, "Bo");
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 7, {"Anti-Slender", "slender", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::AR};
    c.enemyMonsterId = 14;
    c.fightType = {GPSPOISpot, GPSRandomSpot};
    c.description = fmt::format("Defeat {0} {1} monsters in the real world.", c.targetCount, "Slender");
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonster>(list, 11, {"Anti-Slender", "slender", 250, 3});
    c.chanceToGenerate = 10;
    c.requiredFeatures = {DeviceFeatures::NoAR};
    c.enemyMonsterId = 14;
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.description = fmt::format("Defeat {0} {1} monsters.", c.targetCount, "Slender");
  }
  {
    auto& c = AddSingle<ChallengeLevelUpOneMonsterXTimes>(list, 16, {"One Step Further", "levelUp", 50, 1});
    c.chanceToGenerate = 5;
    c.requiredLvl = 6;
    c.description = "Level up any monster.";
  }
  {
    auto& c = AddSingle<ChallengeDefeatInTime>(list, 17, {"Quick End", "quickDefeat", 100, 3});
    c.chanceToGenerate = 10;
    // Has to hold a value before the text is built, since the description reads it with *.
    c.targetMatchTimerInSeconds = 50;
    c.description =
        fmt::format("Win {0} fights lasting {1} seconds or less.", c.targetCount, *c.targetMatchTimerInSeconds);
  }
  {
    auto& c = AddSingle<ChallengeDefeatAtCertainHours>(list, 18, {"Good Morning", "morning", 200, 7});
    c.chanceToGenerate = 20;
    // The window is given in ticks since midnight, so a whole hour is multiplied by kTicksPerHour.
    c.startTime = 6 * kTicksPerHour;
    c.endTime = 9 * kTicksPerHour;
    c.description = fmt::format("Defeat {0} monsters from 6 a.m. to 9 a.m.", c.targetCount);
  }
  {
    auto& c = AddSingle<ChallengeDefeatAtCertainHours>(list, 19, {"Night Creatures", "nightCreature", 200, 7});
    c.chanceToGenerate = 20;
    // The window runs past midnight, from hour 22 to hour 1, so endTime is smaller than startTime.
    // Code that reads the pair cannot assume they are in ascending order.
    c.startTime = 22 * kTicksPerHour;
    c.endTime = 1 * kTicksPerHour;
    c.description = fmt::format("Defeat {0} monsters from 10 p.m. to 1 a.m.", c.targetCount);
  }
  {
    // Same kind as id 31 but larger, 400 coins for 100 against 200 coins for 75, and without a
    // completion limit set here.
    auto& c = AddSingle<ChallengeCoinsCollectedManyFights>(list, 20, {"Give Me Money", "coinCollector", 100, 400});
    c.chanceToGenerate = 20;
    c.description = fmt::format("Collect {0} coins.", c.targetCount);
  }
  {
    auto& c =
        AddSingle<ChallengeCoinsCollectedInOneFightPercentage>(list, 21, {"Take It All", "coinCollector", 150, 5});
    c.chanceToGenerate = 20;
    // The share asked for within a single fight. It is independent of the target of 5, which the
    // text does not mention.
    c.targetPercentage = 100;
    c.description = "Collect all dropped coins in a fight.";
  }
  {
    auto& c = AddSingle<ChallengeBombsCollectedInOneFightPercentage>(list, 22, {"No Money for You", "bomb", 100, 8});
    c.chanceToGenerate = 5;
    c.targetPercentage = 100;
    c.description = "Detonate all available bombs in a fight.";
  }
  {
    auto& c = AddSingle<ChallengeBombsCollectedManyFights>(list, 23, {"Minesweeper", "bomb", 150, 30});
    c.chanceToGenerate = 7;
    c.description = fmt::format("Detonate {0} bombs in fights.", c.targetCount);
  }
  {
    auto& c = AddSingle<ChallengeCriticalHitCountManyFights>(list, 24, {"Berserk", "petDefeater", 200, 15});
    c.chanceToGenerate = 15;
    c.description = fmt::format("Hit enemy {0} times with a critical hit.", c.targetCount);
  }
  {
    // Two counts play a part: howManyInOneFight is the number of critical hits within a fight, and
    // the target is the number of such fights. Here that is 3 hits in 1 fight, and the text quotes
    // the 3.
    auto& c = AddSingle<ChallengeMinimumCriticalDamageCount>(list, 25, {"Critical Fight", "petDefeater", 150, 1});
    c.chanceToGenerate = 10;
    c.howManyInOneFight = 3;
    c.description = fmt::format("Win a match dealing critical hit to an enemy {0} times.", c.howManyInOneFight);
  }
  {
    auto& c = AddSingle<ChallengeDefeatMonstersInARow>(list, 27, {"Unbeatable", "monsterHater", 225, 5});
    c.chanceToGenerate = 20;
    c.description = fmt::format("Defeat {0} monsters in a row.", c.targetCount);
  }
  {
    // The limit is a percentage, so it scales with the monster: at 50, one with 80 health may
    // start with 40 at most.
    auto& c = AddSingle<ChallengeDefeatMonstersWithoutFullyRestedPercentage>(list, 28,
                                                                             {"Second Breath", "lowHealth", 200, 3});
    c.chanceToGenerate = 15;
    c.maxPercentageOfStartingLife = 50;
    c.description =
        fmt::format("Start fight with {0}% or less of your health and be victorious.", c.maxPercentageOfStartingLife);
  }
  {
    // Here the limit is a fixed number of health points, 10 for any monster, unlike the percentage
    // in the entry above.
    auto& c =
        AddSingle<ChallengeDefeatMonstersWithLowHealthFixed>(list, 29, {"On the Edge of Death", "lowHealth", 199, 3});
    c.chanceToGenerate = 9;
    c.remainingLife = 10;
    c.description = fmt::format("Defeat enemy with {0} or less health points left.", c.remainingLife);
  }
  {
    // The target is a number of steps, not of fights, and the entry asks for a device with a
    // pedometer.
    auto& c = AddSingle<ChallengeStepsWalked>(list, 32, {"Monster Hike", "default", 125, 3000});
    c.chanceToGenerate = 20;
    c.requiredFeatures = {DeviceFeatures::Pedometer};
    c.description = fmt::format("Take {0} steps while the game is running.", c.targetCount);
  }
}

// Six steps that are played in the order they are added. The rewards climb from 150 to 300 and add
// up to 1300; the other two stories use the same scale.
void AddTrunkleStory(Challenges& list) {
  auto& story = AddStory(list, 66, 1, "Trunkle", "trunkle");
  {
    auto& c = AddStep<ChallengeDefeatMonster>(story, {"Slime family", "hireMonster", 150, 7});
    // Names the type that is left out, so enemies of other types are the ones asked for. The field
    // is an int, hence the cast from the enum.
    c.enemyMonsterTypeNot = static_cast<int>(TMonsterType::Toxic);
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.chanceToGenerate = 100;
    c.description = fmt::format(
        "Trunkle was accepted to the Slimes gang and a gang is like a family, and, you know, family is everything! "
        "Show respect to your gang by attacking {0} monsters from other gangs.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeAbilityUsedManyFights>(story, {"Ability grinder", "levelUp", 180, 30});
    // The ability is set by number while the text names it by a literal, so the two have to be
    // changed together. In the text {0} is the name and {1} the count of 30.
    c.abilityId = 34;
    c.description = fmt::format("Trunkle needs some exercise and training. Use the {0} skill {1} times.",
                                "Ultimate Fart", c.targetCount);
  }
  {
    // The reverse of the single with id 25: 1 critical hit is enough, but in 5 fights, and the
    // text quotes the number of fights.
    auto& c = AddStep<ChallengeMinimumCriticalDamageCount>(story, {"Lucky Shot", "petDefeater", 200, 5});
    c.howManyInOneFight = 1;
    c.description = fmt::format(
        "After successful physical training Trunkle wants to rely not just on pure muscles or raw damage, but on luck "
        "as well. Do a critical hit to an enemy in {0} fights",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeCoinsCollectedManyFights>(story, {"Greedy Trunkle", "coinCollector", 220, 500});
    c.description = fmt::format(
        "Slimes gang believes - money is key to success. To be considered for higher ranks, Trunkle must gather {0} "
        "coins while fighting.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeLevelUpOneMonsterXTimes>(story, {"One More Step", "levelUp", 250, 1});
    // The curly quotes are not ASCII, so this source has to be read and kept as UTF-8, as do the
    // Lithuanian names in the tours.
    c.description =
        "After turning over the money, Trunkle read the rules and thought “Dammit, I still need to gain one more level "
        "to be accepted to higher ranks!”";
  }
  {
    auto& c = AddStep<ChallengeDefeatMonster>(story, {"Friendly Brawl", "monsterHater", 300, 1});
    // Asks for one particular monster, named Trioble in the text, so the type filter of the first
    // step is not needed.
    c.enemyMonsterId = 17;
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.chanceToGenerate = 100;
    c.description =
        "As his final test Trunkle wants to defeat his elder brother in a friendly fight. Find and defeat his elder "
        "brother Trioble.";
  }
}

// Built like Trunkle's story, with monster 14 as the one the steps are tied to.
void AddSlenderStory(Challenges& list) {
  auto& story = AddStory(list, 67, 14, "Slender", "slender");
  {
    auto& c = AddStep<ChallengeDefeatAtCertainHours>(story, {"Good Night", "nightCreature", 150, 6});
    c.startTime = 22 * kTicksPerHour;
    // Another window across midnight: from hour 22 to hour 7 it covers nine hours, although the
    // end is the smaller number.
    c.endTime = 7 * kTicksPerHour;
    c.description =
        fmt::format("Slender is a night creature. Defeat {0} enemy monsters between 10 p.m. and 7 a.m.", c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeDefeatMonster>(story, {"Spooky Family", "monsterHater", 180, 6});
    // Leaves out the Fear type, which the text calls the Spooks gang.
    c.enemyMonsterTypeNot = static_cast<int>(TMonsterType::Fear);
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.chanceToGenerate = 100;
    c.description = fmt::format(
        "Because of his habit of fighting at night, Slender was noticed by the Spooks gang. To be accepted to the "
        "gang, Slender must defeat {0} monsters from other gangs.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeDefeatInTime>(story, {"Piece of Cake", "quickDefeat", 200, 1});
    // A tighter limit than the 50 seconds of the single with id 17, but with a target of 1 fight
    // instead of 3.
    c.targetMatchTimerInSeconds = 45;
    c.description = fmt::format(
        "Now as a part of the gang, Slender must learn how to achieve a quick and clean victory. Help Slender win a "
        "match in less than {0} seconds.",
        *c.targetMatchTimerInSeconds);
  }
  {
    auto& c = AddStep<ChallengeCriticalDamageInRow>(story, {"(Un)Fair Fight", "petDefeater", 220, 3});
    c.description = fmt::format(
        "Slender loves cool tricks. Win {0} fights in a row dealing critical hits in each fight at least once.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeCoinsCollectedManyFights>(story, {"Monster of Richness", "coinCollector", 250, 500});
    c.description = fmt::format(
        "Nightlife is not a cheap occupation. Help Slender with his night sorties by gathering {0} coins while "
        "fighting.",
        c.targetCount);
  }
  {
    // Twice the target of the single with the same caption, 10 in a row instead of 5, for 300
    // instead of 225.
    auto& c = AddStep<ChallengeDefeatMonstersInARow>(story, {"Unbeatable", "monsterHater", 300, 10});
    c.description = fmt::format(
        "Some gang members do not believe that Slender is fearsome enough. Defeat {0} monsters in a row to prove he "
        "can defeat all monsters!",
        c.targetCount);
  }
}

// The third chain, for monster 13. Its steps mix streaks, health limits and a single-ability
// fight, so which extra fields are set differs from step to step.
void AddBoStory(Challenges& list) {
  auto& story = AddStory(list, 68, 13, "Bo", "default");
  {
    auto& c = AddStep<ChallengeDefeatMonstersInARow>(story, {"Payback", "monsterHater", 150, 5});
    c.description = fmt::format(
        "Bo was always a short monster. Because of this, he has always been harassed by others. Help him gain "
        "self-confidence by defeating {0} enemies in a row.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeDefeatMonstersWithoutFullyRestedPercentage>(story,
                                                                           {"No Risk, No Reward", "lowHealth", 180, 5});
    // Both numbers appear in the text, {0} as the 5 fights and {1} as the 75 percent, so the order
    // of the format arguments matters.
    c.maxPercentageOfStartingLife = 75;
    c.description = fmt::format(
        "Bo hates sitting in one place. Start {0} fights while having {1}% or less health. And win them of course!",
        c.targetCount, c.maxPercentageOfStartingLife);
  }
  {
    auto& c = AddStep<ChallengeDefeatMonster>(story, {"Funky family", "monsterHater", 200, 7});
    // Leaves out the Electric type, the Funkies of the text, so fights against that gang are not
    // the ones asked for.
    c.enemyMonsterTypeNot = static_cast<int>(TMonsterType::Electric);
    c.fightType = {GPSPOISpot, GPSRandomSpot, RandomPlayer};
    c.chanceToGenerate = 100;
    c.description = fmt::format(
        "After some time living on his own Bo feels that he needs some friends and the most friendly gang around seems "
        "to be Funkies. To strengthen the new friendship, Bo must defeat {0} monsters from other gangs.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeDefeatMonstersWithLowHealthFixed>(story, {"Calm and Steady", "lowHealth", 220, 1});
    // Health points and not a percentage: 5 is half of what the single with id 29 allows, but a
    // target of 1 is enough.
    c.remainingLife = 5;
    c.description = fmt::format(
        "To have something to brag about with his new friends Bo wants to show he can stay calm even in the most tense "
        "situations. Defeat an enemy with having {0} or less life points remaining.",
        c.remainingLife);
  }
  {
    auto& c = AddStep<ChallengeRestoreMonsterHealth>(story, {"Love your Monster", "lowHealth", 250, 3});
    c.description = fmt::format(
        "After all this low health charade Bo became very careless. Treat his wounds instantly at least {0} times.",
        c.targetCount);
  }
  {
    auto& c = AddStep<ChallengeUseJustOneAbility>(story, {"Epic Face Slap", "sword", 300, 1});
    // As with ability 34 above, the number and the name "Face Slap" in the text are tied only by
    // being kept in step by hand.
    c.abilityId = 25;
    c.description = fmt::format(
        "To be the most extravagant monster around, Bo came up with the idea of doing this Epic Face Slap Run! Defeat "
        "an enemy using only the \"{0}\" ability.",
        "Face Slap");
  }
}

// The enum names are brought in only inside this function, so short ones such as House or Street
// do not spread over the rest of the file.
void AddTours(Challenges& list) {
  using enum POIType;
  // The numbers after the city name are its latitude, longitude and radius in km. With 11 stops
  // the tour pays 10 * 50 + 100 = 600, and a stop added at the end would take over the 100 from
  // Gates of Dawn.
  AddTour(
      list, 12, "{} Sightseeing", {"Vilnius", 54.685406, 25.286469, 8},
      {
          {54.685858823242, 25.286972758689, PlaceOfWorship, "Šv. Vavuziradi ir Šv. Ruzedodaro Arkikatedra Bazilika"},
          {54.685278, 25.288333, Monument, "Grand Duke Zadiruvur monument"},
          {54.68667, 25.29069, Castle, "Tower of Zadiruvur"},
          {54.683425, 25.286092, House, "Presidential Palace"},
          {54.683017, 25.287643, House, "Vilnius University"},
          {54.68318, 25.29297, PlaceOfWorship, "St. Anne Church"},
          {54.678435219242, 25.287094580984, TownHall, "Vilnius town hall"},
          {54.67768, 25.28847, PlaceOfWorship, "St. Vuvuviv Church"},
          {54.67554, 25.29061, PlaceOfWorship, "Šv. Dvasios cerkvė"},
          {54.675141, 25.289384, PlaceOfWorship, "St. Zuvozov Church"},
          {54.67422, 25.28949, Gates, "Gates of Dawn"},
      });
  // Shares centre and radius with tour 12, so both are offered around the same spot and differ by
  // id, caption and stops.
  AddTour(list, 13, "Sculptures of {}", {"Vilnius", 54.685406, 25.286469, 8},
          {
              {54.686296, 25.284008, Sculpture, "Sculpture \"Three Muses\""},
              {54.683056, 25.275833, Monument, "Zudiv Zorez Memorial"},
              {54.680695, 25.272933, Monument, "Monument to Razivo Ziru"},
              {54.675488, 25.282948, Sculpture, "Sculpture \"Easter Egg\""},
              {54.677222, 25.284167, Monument, "Monument to Rezedo Devuze"},
              {54.679419, 25.286691, Sculpture, "Sculpture \"Annalist\""},
              {54.682263, 25.290472, Street, "Literatai street"},
              {54.680479771365, 25.292556007762, Bridge, "Užupio tiltas"},
              {54.680556, 25.295278, Sculpture, "Angel sculpture"},
              {54.686667, 25.2975, Monument, "Monument \"Three Crosses\""},
          });
  // Seven stops, so 6 * 50 + 100 = 400 in total, with the castle as the stop that pays 100.
  AddTour(list, 14, "Explore {}", {"Kaunas", 54.892151, 23.924647, 7},
          {
              {54.89701, 23.92136, PlaceOfWorship, "St. Daravuv the Archangel church"},
              {54.89794, 23.90598, Monument, "Monument to Ruzozove of Grand dutchy of Lithuania"},
              {54.8974, 23.90122, PlaceOfWorship, "St. Dizadeza church"},
              {54.89922, 23.89347, PlaceOfWorship, "St. Zivizev Church"},
              {54.89548, 23.88616, Sculpture, "Sculpture \"Perkunas\""},
              {54.897185, 23.886096, TownHall, "Kaunas town hall"},
              {54.898772, 23.885173, Castle, "Castle of Kaunas"},
          });
  // The smallest radius of the four tours, 6 km, yet with ten stops it pays 550.
  AddTour(list, 15, "Explore {}", {"Klaipėda", 55.704432, 21.154946, 6},
          {
              {55.720833, 21.136667, Monument, "Memorial locomotive"},
              {55.7207, 21.135191, Sculpture, "Monument \"A Farewell\""},
              {55.716944, 21.128333, Monument, "Monument to Zudere Vizuz"},
              {55.710556, 21.133333, Monument, "Arch, Monument to the United Lithuania"},
              {55.70989, 21.13151, Sculpture, "Statue \"Fisherman\""},
              {55.70871, 21.13333, Sculpture, "Sculpture \"Tower\""},
              {55.706667, 21.140556, Sculpture, "Sculpture of Neringa"},
              {55.706638, 21.126771, Sculpture, "Sculpture \"Black Ghost\""},
              {55.705847, 21.129689, Castle, "Castle of Klaipėda"},
              {55.705278, 21.121944, Sculpture, "\"Childhood Dream\" sculpture"},
          });
}

}  // namespace

// The records live only until the return, when the list releases them; the caller gets just the
// text. The singles go in first, and the call order decides where each group stands in the list.
std::string ChallengesProvider::AllChallengesIniterTEMP() {
  Challenges list;
  AddSingles(list);
  AddTrunkleStory(list);
  AddSlenderStory(list);
  AddBoStory(list);
  AddTours(list);
  return ChallengeBase::SerializeList(list);
}

}  // namespace fk
