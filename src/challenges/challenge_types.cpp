// Every class of challenge, by the name that the catalogue gives it.
#include "challenges/challenge_chains.h"
#include "challenges/fight_challenges.h"
#include "challenges/place_challenges.h"
#include "challenges/team_challenges.h"
#include "records/serialization_helper.h"

namespace fk {

// Ties each class, given as the template argument, to a text key made of the shared prefix and the
// class's name, such as "PersistentDataStructures.ChallengeLevelUp". The key is a plain literal
// that the compiler does not check against the class, so renaming a class leaves its key as it
// was, and a slip in either half of a line still compiles. Keep the keys equal to the names in the
// catalogue's data, whatever the classes are called here. A new class needs its header included
// above and a line of its own; the lines are in alphabetical order.
void RegisterRecordTypes(RecordTypes<ChallengeBase>& types) {
  // A std::string rather than a literal, because two string literals cannot be joined with a plus
  // sign.
  const std::string prefix = "PersistentDataStructures.";
  types.Add<ChallengeAbilityUsedManyFights>(prefix + "ChallengeAbilityUsedManyFights");
  types.Add<ChallengeBombsCollectedInOneFight>(prefix + "ChallengeBombsCollectedInOneFight");
  types.Add<ChallengeBombsCollectedInOneFightPercentage>(prefix + "ChallengeBombsCollectedInOneFightPercentage");
  types.Add<ChallengeBombsCollectedManyFights>(prefix + "ChallengeBombsCollectedManyFights");
  types.Add<ChallengeChainEnterArea>(prefix + "ChallengeChainEnterArea");
  // A chain has its own key beside the single challenge of the same theme: this one and
  // ChallengeHireMonster further down are separate classes.
  types.Add<ChallengeChainHireMonster>(prefix + "ChallengeChainHireMonster");
  types.Add<ChallengeCoinsCollectedInOneFight>(prefix + "ChallengeCoinsCollectedInOneFight");
  types.Add<ChallengeCoinsCollectedInOneFightPercentage>(prefix + "ChallengeCoinsCollectedInOneFightPercentage");
  types.Add<ChallengeCoinsCollectedManyFights>(prefix + "ChallengeCoinsCollectedManyFights");
  types.Add<ChallengeCriticalDamageInRow>(prefix + "ChallengeCriticalDamageInRow");
  types.Add<ChallengeCriticalHitCountManyFights>(prefix + "ChallengeCriticalHitCountManyFights");
  types.Add<ChallengeDefeatAtCertainHours>(prefix + "ChallengeDefeatAtCertainHours");
  types.Add<ChallengeDefeatInTime>(prefix + "ChallengeDefeatInTime");
  // Several keys begin with this whole key, ChallengeDefeatMonsterAtPOI for one, so a key
  // identifies its class only when taken in full.
  types.Add<ChallengeDefeatMonster>(prefix + "ChallengeDefeatMonster");
  types.Add<ChallengeDefeatMonsterAtGeneratedPlace>(prefix + "ChallengeDefeatMonsterAtGeneratedPlace");
  types.Add<ChallengeDefeatMonsterAtPOI>(prefix + "ChallengeDefeatMonsterAtPOI");
  types.Add<ChallengeDefeatMonstersInARow>(prefix + "ChallengeDefeatMonstersInARow");
  types.Add<ChallengeDefeatMonstersWithLowHealthFixed>(prefix + "ChallengeDefeatMonstersWithLowHealthFixed");
  types.Add<ChallengeDefeatMonstersWithLowHealthPercentage>(prefix + "ChallengeDefeatMonstersWithLowHealthPercentage");
  types.Add<ChallengeDefeatMonstersWithoutFullyRestedPercentage>(prefix +
                                                                 "ChallengeDefeatMonstersWithoutFullyRestedPercentage");
  types.Add<ChallengeHireMonster>(prefix + "ChallengeHireMonster");
  types.Add<ChallengeLevelUp>(prefix + "ChallengeLevelUp");
  types.Add<ChallengeLevelUpOneMonsterToLevel>(prefix + "ChallengeLevelUpOneMonsterToLevel");
  types.Add<ChallengeLevelUpOneMonsterXTimes>(prefix + "ChallengeLevelUpOneMonsterXTimes");
  types.Add<ChallengeMinimumCriticalDamageCount>(prefix + "ChallengeMinimumCriticalDamageCount");
  types.Add<ChallengeRestoreMonsterHealth>(prefix + "ChallengeRestoreMonsterHealth");
  types.Add<ChallengeStepsWalked>(prefix + "ChallengeStepsWalked");
  types.Add<ChallengeUseCookie>(prefix + "ChallengeUseCookie");
  types.Add<ChallengeUseJustOneAbility>(prefix + "ChallengeUseJustOneAbility");
  types.Add<ChallengeWithoutCriticalDamageInRow>(prefix + "ChallengeWithoutCriticalDamageInRow");
}

}  // namespace fk
