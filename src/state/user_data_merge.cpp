// Puts the backend's copy of the account into the store. The backend is the master; the device keeps only its choice
// of monster, and the health and challenge state that it knows better.
#include "backend/action_steps.h"
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "engine/log.h"
#include "records/companion.h"
#include "records/item.h"
#include "records/owned_monster.h"
#include "records/user_challenges.h"
#include "records/user_currencies.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/record_index.h"

namespace fk {
namespace {

// GiveCompanions skips these ids: with companionVisualsCount at 6 the player gets 1, 2, 3, 4 and
// 6.
constexpr int kCompanionsNeverOwned[] = {5, 9};

// Checked before the merge changes any record, so an unusable answer is refused as a whole. The
// challenges are not required, and their absence is handled at the merge itself.
bool IsUsable(const UserDataResponse& answer) {
  // The null test stands first and stops the evaluation before a missing list is dereferenced. An
  // empty list passes, while one with the ids 3, 7, 3 fails.
  const auto areSound = [](const auto&... list) { return ((list && !HasRepeatedId(*list)) && ...); };
  return answer.userInfo && answer.userCurrencies &&
         areSound(answer.userDiscoveredMonsters, answer.userOwnedMonsters, answer.userOwnedItemIngredients,
                  answer.userOwnedItemCookies, answer.userOwnedItemDrinks);
}

// Takes the list by value, so the answer's own list keeps its length, though the records in it are
// shared. The catalogue must be loaded by now: against an empty one, every monster would be
// dropped.
template <class T>
RecordList<T> KnownMonsters(const AllPersistentInfo& store, RecordList<T> monsters) {
  std::erase_if(monsters, [&](const auto& monster) {
    if (store.allMonsters.contains(monster->monsterId())) return false;
    LogWarning("The player's monster {} is not in the catalogue, and is left out", monster->monsterId());
    return true;
  });
  return monsters;
}

void MergeOwnedMonsters(AllPersistentInfo& store, const RecordList<OwnedMonster>& sent) {
  // Empties the store's list while keeping the old records alive, because their health is compared
  // with the backend's further down.
  const RecordList<OwnedMonster> onDevice = std::exchange(store.userOwnedMonsters_list, {});
  // Asked while the list is empty: with exactly one monster in it, the second slot can be hidden.
  const size_t slots = store.userInfo->monsterSlots();
  // Unknown monsters go before the cut to the slots, so they take up no slot: of 4 sent with one
  // unknown, 3 slots still hold the 3 known ones.
  RecordList<OwnedMonster> monsters = KnownMonsters(store, sent);
  if (monsters.size() > slots) monsters.resize(slots);
  ReplaceRecords(store.userOwnedMonsters_list, store.userOwnedMonsters, std::move(monsters));
  // The new list can be shorter than the one the current choice was made from.
  store.KeepCurrentMonsterInRange();

  for (const auto& old : onDevice) {
    const auto monster = store.userOwnedMonsters.Find(old->monsterId());
    // The later reading wins, and its time and health move together. A device time of 500 against
    // 400 keeps the device's health; equal times leave the backend's. Monsters that the backend
    // did not send are not brought back.
    if (monster && old->currentHealthSetTime() > monster->currentHealthSetTime()) {
      monster->SetCurrentHealthSetTime(old->currentHealthSetTime());
      monster->currentHealth = old->currentHealth;
    }
  }
  BackendCalls::instance().SortUserOwnedMonstersList();
}

// The companions are built from the id range 1 to companionVisualsCount, not from the backend's
// answer, and replace the whole list.
void GiveCompanions(AllPersistentInfo& store) {
  RecordList<OwnedCompanion> companions;
  for (int id = 1; id <= store.companionVisualsCount; ++id) {
    if (std::ranges::count(kCompanionsNeverOwned, id) == 0) companions.push_back(std::make_shared<OwnedCompanion>(id));
  }
  ReplaceRecords(store.userOwnedCompanions_list, store.userOwnedCompanions, std::move(companions));
}

template <class T>
void MergeItems(RecordList<OwnedItem<T>> sent, const RecordMap<T>& catalogue, RecordList<OwnedItem<T>>& list,
                RecordMap<OwnedItem<T>>& map) {
  // Items missing from the catalogue are dropped without a log line, unlike the monsters.
  std::erase_if(sent, [&](const auto& owned) { return !catalogue.contains(owned->itemId()); });
  ReplaceRecords(list, map, std::move(sent));
}

// A player who is plainly past a chapter is not shown it.
void CatchUpTutorial(UserInfo& player, size_t sentMonsterCount) {
  // Remembered so that the backend is called only if one of the steps below really changed the
  // progress.
  const std::int64_t before = player.tutorialProgress;
  if (player.totalUserXp > 0) player.FinishTutorial(TutorialStates::Fight1);
  // The count is of the monsters as sent, before unknown ones and those beyond the slots are
  // removed, so 2 sent are enough even if one is left out of the store.
  if (player.monsterSlots() >= 3 || sentMonsterCount >= 2) player.FinishTutorial(TutorialStates::BuySlot);
  if (player.tutorialProgress != before) {
    BackendCalls::instance().SendTutorialProgress();
  }
}

}  // namespace

// Merges the answer into the store and returns true, or returns false with the player's records
// left as they were. The order matters: the account's save is looked after first, then userInfo is
// replaced, because the later steps read it from the store.
bool BackendCalls::Callback_GetUserInfo_initial(const UserDataResponse& response) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  if (!IsUsable(response)) {
    LogWarning("The backend's user data cannot be used: a part is missing, or a list repeats an id");
    // The answer's stamp was taken when it arrived, but its data was not.
    store.MarkUserDataStale();
    AllPersistentInfo::HandleTotalFail();
    return false;
  }
  BackendAPI::instance().OnUserDataMerged();

  // Must run while the store still holds the previous userInfo, since the incoming device id is
  // what tells of a change of account.
  store.KeepSaveOfReplacedAccount(response.userInfo->deviceId);
  // MergeOwnedMonsters takes the number of slots from this record, so it has to be in place before
  // the monsters are merged.
  store.userInfo = response.userInfo;
  store.currency1.SetIntValue(response.userCurrencies->currency1);
  store.currency2.SetIntValue(response.userCurrencies->currency2);
  ReplaceRecords(store.userDiscoveredMonsters_list, store.userDiscoveredMonsters,
                 KnownMonsters(store, *response.userDiscoveredMonsters));
  MergeOwnedMonsters(store, *response.userOwnedMonsters);
  GiveCompanions(store);
  MergeItems(*response.userOwnedItemIngredients, store.allItemIngredients, store.userOwnedItemIngredients_list,
             store.userOwnedItemIngredients);
  MergeItems(*response.userOwnedItemCookies, store.allItemCookies, store.userOwnedItemCookies_list,
             store.userOwnedItemCookies);
  MergeItems(*response.userOwnedItemDrinks, store.allItemDrinks, store.userOwnedItemDrinks_list,
             store.userOwnedItemDrinks);
  // Without challenges in the answer, the device's own challenge state stays as it is.
  if (response.userChallenges) store.challengeSync.Merge(*response.userChallenges);

  ActionSteps::UpdateMonsterCarousel(-1);
  CatchUpTutorial(*store.userInfo, response.userOwnedMonsters->size());
  store.StartStepCounter();
  return true;
}

}  // namespace fk
