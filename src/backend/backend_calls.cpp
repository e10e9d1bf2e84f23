// The actions about the account as a whole. Those about items are in crafting_action.cpp and item_actions.cpp.
#include "backend/backend_calls.h"

#include <algorithm>

#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "engine/singleton.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using namespace ActionSteps;

// The e-mail addresses are never stored.
void Apply(const UserDataChange& change, UserInfo& player) {
  // An empty text counts as not given, so a change can replace a name or an id but cannot clear
  // it.
  const auto isGiven = [](const std::optional<std::string>& text) { return text && !text->empty(); };
  if (isGiven(change.facebookId)) player.facebookId = change.facebookId;
  if (isGiven(change.googlePlayId)) player.googlePlayId = change.googlePlayId;
  if (isGiven(change.gameCenterId)) player.gameCenterId = change.gameCenterId;
  if (isGiven(change.displayName)) player.SetDisplayName(change.displayName);
  if (isGiven(change.region)) player.region = change.region;
  // As on the backend, so that a late answer does not reopen a chapter that was finished meanwhile.
  if (change.tutorialProgress) player.tutorialProgress |= *change.tutorialProgress;
  if (change.tosTimestamp) player.tosTimestamp = change.tosTimestamp;
}

// A count of -1 takes back an earlier 1, provided that playerWon is the same: 10 fights with 4 won
// become 11 and 5 after a win, then 10 and 4 again.
void CountFights(int count, bool playerWon) {
  UserInfo& player = *AllPersistentInfo::instance().userInfo;
  player.totalFights += count;
  if (playerWon) player.totalWonFights += count;
}

// Each starter trades places with one of the ids 1, 2 and 3.
int SortKey(const AllPersistentInfo& store, int monsterId) {
  // With starters 7, 2 and 12, the ids 7, 2 and 12 get the keys 1, 2 and 3, while 1 gets 7 and 3
  // gets 12. Any other id, such as 9, is its own key.
  int place = 0;
  for (const int starterId : {store.defaultMonster1Id, store.defaultMonster2Id, store.defaultMonster3Id}) {
    ++place;
    if (monsterId == starterId) return place;
    if (monsterId == place) return starterId;
  }
  return monsterId;
}

}  // namespace

BackendCalls& BackendCalls::instance() { return Singleton<BackendCalls>(); }

void BackendCalls::UpdateUserData(const UserDataChange& userDataToChange, OnResult onResult) {
  // Answers at once and queues nothing. Past this point, onResult is not called at all if the
  // queue gives the call up.
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  BackendAPI::instance().UpdateUserData(userDataToChange, [=](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    // The store changes only after the backend has agreed, which an empty result means.
    if (result.empty()) Apply(userDataToChange, *AllPersistentInfo::instance().userInfo);
    onResult(result);
  });
}

// Does not ask for a connection, so offline the call waits in the queue. The progress is the one
// held now: if 3 is sent and the store reaches 7 before the answer, merging gives 7 | 3, still 7.
void BackendCalls::SendTutorialProgress() {
  const UserDataChange change{.tutorialProgress = AllPersistentInfo::instance().userInfo->tutorialProgress};
  BackendAPI::instance().UpdateUserData(change, [change](const std::shared_ptr<SimpleResponse>& answer) {
    if (ResultOf(answer->message).empty()) Apply(change, *AllPersistentInfo::instance().userInfo);
  });
}

void BackendCalls::EndFight(bool playerWon, FightType fightType, OnResult onResult) {
  if (!RequireConnection()) return onResult(ResultWord::kNoInternet);
  // Counted before the backend answers, so the totals are ahead of it meanwhile.
  // HasUnconfirmedCalls is true for that time.
  CountFights(1, playerWon);
  BackendAPI::instance().EndFight(playerWon, fightType, [=](const std::shared_ptr<SimpleResponse>& answer) {
    const std::string result = ResultOf(answer->message);
    // Runs only for an answer that carries a refusal. An abandoned call does not come here, and
    // its fight stays counted in this store.
    if (!result.empty()) CountFights(-1, playerWon);
    onResult(result);
  });
}

void BackendCalls::SortUserOwnedMonstersList() {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Stable, so monsters with the same id keep their order among themselves.
  std::ranges::stable_sort(store.userOwnedMonsters_list, {},
                           [&](const auto& monster) { return SortKey(store, monster->monsterId()); });
}

void BackendCalls::UpdateChallenges(Action onDone, bool needToUpdateRandomChallengeCountTimestamp) {
  ChallengeSync& sync = AllPersistentInfo::instance().challengeSync;
  // The change is marked before Send is called. This action makes no call to BackendAPI itself,
  // and onDone is handed over to Send.
  sync.MarkChanged(needToUpdateRandomChallengeCountTimestamp);
  sync.Send(std::move(onDone));
}

}  // namespace fk
