/*
 * Counts level-ups towards a given level. One challenge counts events that end on it; the other
 * measures the player's monsters each time its progress is read.
 */
#include "challenges/team_challenges.h"

#include "engine/json.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"

namespace fk {

ChallengeEventResult ChallengeLevelUp::UserMonsterLevelUp(const OwnedMonster& monster) {
  return monster.level() == toWhatLevel ? CountFor(monster) : ChallengeEventResult{};
}

void ChallengeLevelUp::MapJson(JsonMapper& json) {
  ChallengeSingle::MapJson(json);
  JSON_MEMBERS(json, toWhatLevel);
}

std::int64_t ChallengeLevelUpOneMonsterToLevel::progressCount() const {
  const std::int64_t stored = ChallengeSingle::progressCount();
  // Copying a challenge reads this, also while the save is being read.
  const AllPersistentInfo* store = AllPersistentInfo::readyInstance();
  if (!store) return stored;
  // Bound to no monster, it follows the highest level owned. The empty list is handled first and
  // gives 0.
  if (!userMonsterId) return store->userOwnedMonsters_list.empty() ? 0 : store->HighestOwnedMonsterLevel();
  const auto monster = store->userOwnedMonsters.Find(*userMonsterId);
  // Progress does not fall below what is stored: 7 stored and a monster at level 5 give 7.
  return monster ? std::max<std::int64_t>(stored, monster->level()) : stored;
}

ChallengeEventResult ChallengeLevelUpOneMonsterToLevel::UserMonsterLevelUp(const OwnedMonster& monster) {
  if (!Concerns(monster) || IsCompleted()) return {};
  if (progressCount() < monster.level()) SetProgressCount(monster.level());
  if (!IsCompleted()) return {true, false};
  // With a target of 10, a jump to level 12 is stored as 10.
  SetProgressCount(targetCount);
  return {true, true};
}

}  // namespace fk
