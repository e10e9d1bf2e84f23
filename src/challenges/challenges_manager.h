#pragma once

#include <optional>
#include <string_view>

#include "dialogs/dialog.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "fight/fight_types.h"
#include "records/record_map.h"

namespace fk {

class ChallengeBase;
class OwnedMonster;
class Place;
class POIPlace;
struct ChallengeFightInfo;

// The catalogue of challenges and the player's active ones.
// TODO: activation, events and calling BackendCalls::UpdateChallenges after a change.
class ChallengesManager : public Object {
 public:
  static ChallengesManager& instance();

  // These run while the save is being read, so they must not ask for the store. A broken text throws JsonError.
  void ReconstructAll(std::string_view jsonData, std::string_view jsonIdData, std::string_view jsonProgressData);
  void ReconstructActive(std::string_view jsonIdData, std::string_view jsonProgressData);

  void AddRandomChallengesIfNeeded(std::optional<Ticks> randomChallengeCountUpdateTimestamp, int maxMonsterLevel,
                                   bool withInitial);
  void UserPedometerCheck(std::int64_t /*active*/, int /*stepDifference*/) {}
  // Events. True when one completes a challenge. The place may be null.
  bool UserEndedFight(const OwnedMonster& /*playerMonster*/, const OwnedMonster& /*enemyMonster*/, bool /*playerWon*/,
                      FightType /*fightType*/, const Place* /*place*/,
                      const ChallengeFightInfo& /*challengeFightActions*/) {
    return false;
  }
  bool UserBoughtNewMonster(const OwnedMonster& /*monster*/) { return false; }
  bool UserRestoredMonsterHealth(const OwnedMonster& /*monster*/) { return false; }
  void MonsterDismissed(int /*monsterId*/) {}
  bool MonsterAcquired(const OwnedMonster& /*monster*/, int /*ownedCount*/) { return false; }
  bool UserMonsterLevelUp(const OwnedMonster& /*monster*/) { return false; }
  IDialog* ShowChallengeCompletedDialog(DialogAction /*onCancel*/, DialogAction /*onAction*/) { return nullptr; }

  void PositionChanged(double /*newLon*/, double /*newLat*/, int /*maxUserOwnedMonsterLevel*/) {}
  // Empty when no active challenge has a place.
  RecordList<POIPlace> GetActiveChallengePOIs() { return {}; }

  bool HasCompletedChallenges() const;
  bool HasNewChallenges() const;

  RecordList<ChallengeBase> allChallenges;
  RecordList<ChallengeBase> activeChallenges;
};

}  // namespace fk
