#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string_view>

#include "dialogs/dialog.h"
#include "engine/date_time.h"
#include "engine/object.h"
#include "fight/fight_types.h"
#include "records/record_map.h"

namespace fk {

class AllPersistentInfo;
class ChallengeBase;
class OwnedMonster;
class Place;
class POIPlace;
enum class DeviceFeatures;
struct ChallengeEventResult;
struct ChallengeFightInfo;

// The catalogue of challenges and the player's active ones. It starts them, feeds them the game's events, pays and
// removes them, and has each frame's changes sent to the backend in one request.
//
// The backend's answers can rebuild the active list at any time, so keep a challenge's id, never its object or index.
class ChallengesManager : public Object {
 public:
  static ChallengesManager& instance();
  ChallengesManager();

  // These run while the save is being read, so they must not ask for the store. A broken text throws JsonError.
  void ReconstructAll(std::string_view jsonData, std::string_view jsonIdData, std::string_view jsonProgressData);
  void ReconstructActive(std::string_view jsonIdData, std::string_view jsonProgressData);

  // Lookups. All but the first see no dismissed challenge.
  std::shared_ptr<ChallengeBase> FindByIdInAllChallenges(std::int64_t id) const;
  RecordList<ChallengeBase> RunningChallenges() const;
  // Null for an index outside the list.
  std::shared_ptr<ChallengeBase> RunningAt(int challengeIndex) const;
  // -1 when there is none.
  int IndexOfRunning(std::int64_t id) const;
  bool HasChallengeWithId(std::int64_t id) const { return IndexOfRunning(id) >= 0; }
  bool HasCompletedChallenges() const;
  bool HasNewChallenges() const;
  // Empty when no uncompleted challenge has a place.
  RecordList<POIPlace> GetActiveChallengePOIs();

  // Activation. A level is that of the player's best monster.
  // One random challenge for each game day since the timestamp, up to three; or a new player's first set.
  void AddRandomChallengesIfNeeded(std::optional<Ticks> randomChallengeCountUpdateTimestamp, int maxMonsterLevel,
                                   bool withInitial);
  void ActivateInitialChallengs();
  void ActivateNewRandomChallenge(int maxUserOwnedMonsterLevel);
  // Of a catalogue object. A dismissed chain comes back as it was.
  void ActivateChallenge(const ChallengeBase& challenge);
  void MonsterAcquired(const OwnedMonster& monster, int maxUserOwnedMonsterLevel);
  void PositionChanged(double newLon, double newLat, int maxUserOwnedMonsterLevel);

  // Events. True when one completes a challenge. A place may be null.
  bool UserEndedFight(const OwnedMonster& playerMonster, const OwnedMonster& enemyMonster, bool playerWon,
                      FightType fightType, const Place* place, const ChallengeFightInfo& challengeFightActions);
  // A chain's step that this completes is passed at once, unpaid and unreported.
  bool UserEndedConversation(const Place* place);
  bool UserBoughtNewMonster(const OwnedMonster& monster);
  bool UserRestoredMonsterHealth(const OwnedMonster& monster);
  bool UserMonsterLevelUp(const OwnedMonster& monster);
  bool UserPedometerCheck(std::int64_t active, int stepDifference);

  // Pays for a completed challenge or step and, once the backend has answered, completes it and saves. `onCollected`
  // runs only then. Nothing happens for one that is gone, unfinished or being collected.
  void Collect(std::int64_t id, Action onCollected = {});
  bool IsBeingCollected(std::int64_t id) const;
  // Removes a completed challenge, or moves a chain on. True when it is no longer in the list.
  bool CompleteActiveChallenge(const ChallengeBase& challenge);
  bool CompleteActiveChallenge(int challengeIndex);

  // Dismissal.
  void RemoveActiveChallenge(int challengeIndex);
  // Of all that are bound to a released monster. True when there was one.
  bool MonsterDismissed(int monsterId);

  IDialog* ShowChallengeCompletedDialog(DialogAction onCancel, DialogAction onAction);
  // Null for an index at which nothing runs.
  IDialog* ShowChallengeCancelDialog(int challengeIndex);

  // Dismissed ones come last; then by sorting order; then the higher id first.
  static int ChallengeComparer(const ChallengeBase& p1, const ChallengeBase& p2);
  void OnFrame();

  RecordList<ChallengeBase> allChallenges;
  RecordList<ChallengeBase> activeChallenges;
  std::set<DeviceFeatures> deviceFeatures;

 private:
  bool IsEligible(const ChallengeBase& challenge, int level) const;
  void SortActive();
  void MarkUpdated(bool randomChallengesChanged);
  // Calls `handle` with each running challenge, or step in force, that is a Listener.
  template <class Listener, class Handle>
  bool Dispatch(Handle handle);
  bool Report(ChallengeEventResult result);
  void FinishCollect(std::int64_t id, int step);
  // Tells analytics what became of a challenge, and of a chain's current step.
  static void Track(std::string_view what, const ChallengeBase& challenge);

  // The manager outlives a sign-out, so what is pending names its store, and lapses with it.
  struct PendingCollect {
    Ref<AllPersistentInfo> store;
    // Held by the grant's callback, so it also expires when the call is given up.
    std::weak_ptr<const void> call;
  };
  std::map<std::int64_t, PendingCollect> pendingCollects_;
  // The store whose challenges changed in this frame. Its ChallengeSync has the marks that are saved.
  Ref<AllPersistentInfo> updatedStore_;
};

}  // namespace fk
