// How active challenges are fed, and how they leave the list.
#include <fmt/format.h>

#include "challenges/challenge_chains.h"
#include "challenges/challenges_manager.h"
#include "challenges/challenges_screen_actions.h"
#include "dialogs/dialogs_manager.h"
#include "exploration/geofence_manager.h"
#include "platform/analytics.h"
#include "state/all_persistent_info.h"
#include "ui/audio_manager.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

// A chain is filed under Continuous and everything else under Single, with the challenge's own
// analytics name last.
void TrackWhole(std::string_view what, const ChallengeBase& challenge) {
  const char* kind = challenge.Is<ChallengeContinuous>() ? "Continuous" : "Single";
  Analytics::DesignEvent(fmt::format("Challenge:{}:{}:{}", kind, what, challenge.analyticsName()));
}

// Names the chain's current step, so it has to run while currentChallengeInList still points at
// the step that is meant.
void TrackStep(std::string_view what, const ChallengeContinuous& chain) {
  Analytics::DesignEvent(
      fmt::format("Challenge:SingleInContinuous:{}:{}", what, chain.analyticsNameWithSubchallenge()));
}

// 0 for a single.
int StepOf(const ChallengeBase& challenge) {
  const auto* chain = dynamic_cast<const ChallengeContinuous*>(&challenge);
  return chain ? chain->currentChallengeInList : 0;
}

}  // namespace

void ChallengesManager::Track(std::string_view what, const ChallengeBase& challenge) {
  TrackWhole(what, challenge);
  if (const auto* chain = dynamic_cast<const ChallengeContinuous*>(&challenge)) TrackStep(what, *chain);
}

// Shared path for events whose listeners need no special treatment. Results are merged with OR, so
// one updated or completed challenge is enough to set the flag for the whole event.
template <class Listener, class Handle>
bool ChallengesManager::Dispatch(Handle handle) {
  ChallengeEventResult result;
  for (const auto& challenge : RunningChallenges()) {
    // A cast across to the listener interface. It gives null for a challenge that does not listen
    // and also when GetChallengeSingle returns null, so both are skipped.
    if (auto* listener = dynamic_cast<Listener*>(challenge->GetChallengeSingle())) {
      result.OrOperationOnBothFieldsWith(handle(*listener));
    }
  }
  return Report(result);
}

// However many challenges changed, the list is marked once per event; the caller only learns
// whether a completion was reported.
bool ChallengesManager::Report(ChallengeEventResult result) {
  if (result.wasUpdated) MarkUpdated(false);
  return result.wasCompleted;
}

bool ChallengesManager::UserEndedFight(const OwnedMonster& playerMonster, const OwnedMonster& enemyMonster,
                                       bool playerWon, FightType fightType, const Place* place,
                                       const ChallengeFightInfo& challengeFightActions) {
  const EndedFight fight{playerMonster, enemyMonster, playerWon, fightType, place, challengeFightActions};
  return Dispatch<IChallengeEventUserEndedFight>([&](auto& listener) { return listener.UserEndedFight(fight); });
}

// Does not use Dispatch, because a finished chain step moves on here at once instead of waiting
// for Collect. No currency is added on this path.
bool ChallengesManager::UserEndedConversation(const Place* place) {
  ChallengeEventResult result;
  RecordList<ChallengeBase> chainsToAdvance;
  for (const auto& challenge : RunningChallenges()) {
    auto* listener = dynamic_cast<IChallengeEventUserEndedConversation*>(challenge->GetChallengeSingle());
    if (!listener) continue;
    ChallengeEventResult own = listener->UserEndedConversation(place);
    // std::exchange reads the completion flag and clears it, so a chain's finished step is not
    // reported as a completion, while its wasUpdated still counts. A single keeps its flag.
    if (challenge->Is<ChallengeContinuous>() && std::exchange(own.wasCompleted, false)) {
      chainsToAdvance.push_back(challenge);
    }
    result.OrOperationOnBothFieldsWith(own);
  }
  // Advancing waits until the loop is over, since it can erase from activeChallenges. The copied
  // pointers keep the chains alive until then.
  for (const auto& chain : chainsToAdvance) CompleteActiveChallenge(*chain);
  return Report(result);
}

bool ChallengesManager::UserBoughtNewMonster(const OwnedMonster& monster) {
  return Dispatch<IChallengeEventUserBoughtNewMonster>(
      [&](auto& listener) { return listener.UserBoughtNewMonster(monster); });
}

bool ChallengesManager::UserRestoredMonsterHealth(const OwnedMonster& monster) {
  return Dispatch<IChallengeEventUserRestoredMonsterHealth>(
      [&](auto& listener) { return listener.UserRestoredMonsterHealth(monster); });
}

bool ChallengesManager::UserMonsterLevelUp(const OwnedMonster& monster) {
  return Dispatch<IChallengeEventUserMonsterLevelUp>(
      [&](auto& listener) { return listener.UserMonsterLevelUp(monster); });
}

bool ChallengesManager::UserPedometerCheck(std::int64_t /*active*/, int stepDifference) {
  return Dispatch<IChallengeEventPedometerCheck>(
      [&](auto& listener) { return listener.UserTookSomeSteps(stepDifference); });
}

// Pays first and moves the challenge on only when the store answers. An unfinished challenge, or
// one whose payment is still under way, ends the call with no effect and without onCollected.
void ChallengesManager::Collect(std::int64_t id, Action onCollected) {
  const auto challenge = RunningAt(IndexOfRunning(id));
  if (!challenge || !challenge->IsCompleted() || IsBeingCollected(id)) return;
  const ChallengeSingle* single = challenge->GetChallengeSingle();
  const int reward = single ? single->rewardCurrency1 : 0;
  const char* kind = challenge->Is<ChallengeSingle>() ? "Single" : "Continuous";

  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Fixes the step being paid for. The pointer is also a sign of life: the callback holds a copy
  // and the pending entry only watches it, so the entry lapses once the callback is gone.
  const auto step = std::make_shared<const int>(StepOf(*challenge));
  // Has to come before AddCurrencies: a callback that ran at once would erase nothing, and the
  // entry would be left behind.
  pendingCollects_[id] = {store, step};
  const auto onResult = [=, this](const std::string& result) {
    // Erased on failure too, so that the player can try to collect again. Any text in the result
    // counts as failure.
    pendingCollects_.erase(id);
    if (!result.empty()) return;
    Analytics::ResourceEvent(Analytics::Flow::Source, "Coins", reward, "Challenge", kind);
    FinishCollect(id, *step);
    onCollected();
  };
  store.AddCurrencies(reward, 0, {this, onResult});
}

// An entry blocks a second payment only while its store is there and its callback can still
// arrive.
bool ChallengesManager::IsBeingCollected(std::int64_t id) const {
  const auto pending = pendingCollects_.find(id);
  return pending != pendingCollects_.end() && pending->second.store && !pending->second.call.expired();
}

// A chain that was dismissed meanwhile moves on too, or it would pay again when it comes back.
void ChallengesManager::FinishCollect(std::int64_t id, int step) {
  const auto paid = std::ranges::find(activeChallenges, id, &ChallengeBase::id);
  // If the chain moved from step 1 to step 2 during the payment, the numbers differ and step 2 is
  // not completed by the payment for step 1.
  if (paid != activeChallenges.end() && StepOf(**paid) == step) CompleteActiveChallenge(**paid);
  ChallengesScreenActions::NotifyAboutNewAttributeChanges();
  AllPersistentInfo::SaveToPlayerPrefs();
}

// True means the challenge is not in the list afterwards, which includes one that was not there to
// begin with. The match is by address, so a copy with the same id is not found.
bool ChallengesManager::CompleteActiveChallenge(const ChallengeBase& challenge) {
  const auto found =
      std::ranges::find_if(activeChallenges, [&](const auto& entry) { return entry.get() == &challenge; });
  return found == activeChallenges.end() || CompleteActiveChallenge(static_cast<int>(found - activeChallenges.begin()));
}

// Returns true only when the challenge leaves the list, and false for an unfinished one or a chain
// with steps left. An index out of range makes at() throw.
bool ChallengesManager::CompleteActiveChallenge(int challengeIndex) {
  // A pointer of its own, not a reference into the list, because the challenge is still used after
  // the erase.
  const std::shared_ptr<ChallengeBase> challenge = activeChallenges.at(challengeIndex);
  if (!challenge->IsCompleted()) return false;
  GeofenceManager::instance().RemoveChallengeGeofence(*challenge);

  if (auto* chain = dynamic_cast<ChallengeContinuous*>(challenge.get())) {
    TrackStep("Complete", *chain);
    // In a chain of three, finishing step 0 gives 1 and returns false; finishing step 2 gives 3,
    // no current step is left, and the chain completes as a whole.
    if (chain->hasCurrentChallenge()) ++chain->currentChallengeInList;
    if (chain->hasCurrentChallenge()) {
      TrackStep("Activate", *chain);
      MarkUpdated(false);
      return false;
    }
  }
  TrackWhole("Complete", *challenge);
  if (const auto original = FindByIdInAllChallenges(challenge->id)) original->Complete();
  activeChallenges.erase(activeChallenges.begin() + challengeIndex);
  MarkUpdated(challenge->Is<IActivateChallengeRandomly>());
  return true;
}

// A dismissed chain stays in the list with a flag, so its current step is kept; a single is taken
// out.
void ChallengesManager::RemoveActiveChallenge(int challengeIndex) {
  const std::shared_ptr<ChallengeBase> challenge = activeChallenges.at(challengeIndex);
  GeofenceManager::instance().RemoveChallengeGeofence(*challenge);
  Track("Dismiss", *challenge);
  if (challenge->Is<ChallengeContinuous>()) {
    challenge->dismissed = true;
  } else {
    activeChallenges.erase(activeChallenges.begin() + challengeIndex);
  }
  SortActive();
  MarkUpdated(challenge->Is<IActivateChallengeRandomly>());
}

bool ChallengesManager::MonsterDismissed(int monsterId) {
  bool removedAny = false;
  for (const auto& challenge : RunningChallenges()) {
    const auto* bound = dynamic_cast<const IMonsterChallenge*>(challenge.get());
    if (!bound || bound->userMonsterId != monsterId) continue;
    // Looked up anew each time, as an earlier removal may have shifted or reordered the entries.
    RemoveActiveChallenge(IndexOfRunning(challenge->id));
    removedAny = true;
  }
  return removedAny;
}

IDialog* ChallengesManager::ShowChallengeCompletedDialog(DialogAction onCancel, DialogAction onAction) {
  AudioManager::instance().PlaySound("ChallengeComplete");
  return DialogsManager::instance().ShowDialog({.onCancel = [onCancel] { return !onCancel || onCancel(); },
                                                .onAction = std::move(onAction),
                                                .headerIcon = VisualItemsLoader::LoadChallengeIcon("default"),
                                                .headerText = Translate("DIALOG_CHALLENGE_COMPLETED_TITLE"),
                                                .subheaderText = Translate("DIALOG_CHALLENGE_COMPLETED_TEXT"),
                                                .cancelButtonText = Translate("NICE")});
}

IDialog* ChallengesManager::ShowChallengeCancelDialog(int challengeIndex) {
  const auto challenge = RunningAt(challengeIndex);
  if (!challenge) return nullptr;
  // Keeps the id and not the index, since the list may change while the question is open. If the
  // challenge is gone by then, nothing is removed or saved.
  const auto dismiss = [this, id = challenge->id] {
    const int index = IndexOfRunning(id);
    if (index < 0) return true;
    AudioManager::instance().PlaySound("Dismiss");
    RemoveActiveChallenge(index);
    ChallengesScreenActions::RefreshIfShown(0);
    ChallengesScreenActions::NotifyAboutNewAttributeChanges();
    AllPersistentInfo::SaveToPlayerPrefs();
    return true;
  };
  return DialogsManager::instance().ShowDialog({.onCancel = &CloseDialog,
                                                .onAction = {this, dismiss},
                                                .headerIcon = VisualItemsLoader::LoadIcon("warning"),
                                                .headerText = Translate("DIALOG_ARE_YOU_SURE"),
                                                .contentRightText = Translate("DIALOG_REMOVE_CHALLENGE_TEXT"),
                                                .cancelButtonText = Translate("NO"),
                                                .actionButtonText = Translate("YES")});
}

}  // namespace fk
