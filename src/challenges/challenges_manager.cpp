// The lists, and how challenges get into the active one.
#include "challenges/challenges_manager.h"

#include <limits>
#include <tuple>

#include "backend/backend_calls.h"
#include "challenges/challenge_base.h"
#include "core/devices/pedometer.h"
#include "core/manager_component.h"
#include "engine/random.h"
#include "engine/singleton.h"
#include "exploration/geofence_manager.h"
#include "records/date_helper.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

// An id that the catalogue does not have is skipped when these are activated.
constexpr std::int64_t kInitialIds[] = {1, 2, 31};
constexpr int kMaxRandomChallenges = 3;

bool IsRandom(const std::shared_ptr<ChallengeBase>& challenge) { return challenge->Is<IActivateChallengeRandomly>(); }

}  // namespace

ChallengesManager& ChallengesManager::instance() { return Singleton<ChallengesManager>(); }

ChallengesManager::ChallengesManager()
    : deviceFeatures{AllPersistentInfo::supportsAR ? DeviceFeatures::AR : DeviceFeatures::NoAR} {
  if (qrvPlugin::Pedometer::CrossPlatform::IsAvailable()) deviceFeatures.insert(DeviceFeatures::Pedometer);
  ManagerComponent::instance().onUpdate.Add({this, &ChallengesManager::OnFrame});
}

// Marks the change in the store's sync record and remembers the store for OnFrame. Several changes
// in one frame merely repeat the marking, so they lead to one request.
void ChallengesManager::MarkUpdated(bool randomChallengesChanged) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.challengeSync.MarkChanged(randomChallengesChanged);
  updatedStore_ = store;
}

void ChallengesManager::OnFrame() {
  // Whether the time of the random challenges needs a new stamp is noted already.
  if (std::exchange(updatedStore_, {})) BackendCalls::instance().UpdateChallenges({}, false);
}

void ChallengesManager::ReconstructAll(std::string_view jsonData, std::string_view jsonIdData,
                                       std::string_view jsonProgressData) {
  // Built aside and moved in at the end: if a text is broken and parsing throws, the previous
  // catalogue stays whole. The objects must exist before their progress can be matched to them by
  // id.
  RecordList<ChallengeBase> catalogue;
  ChallengeBase::DeserializeList(jsonData, catalogue);
  ChallengeBase::DeserializeProgressListById(jsonIdData, jsonProgressData, catalogue);
  allChallenges = std::move(catalogue);
}

void ChallengesManager::ReconstructActive(std::string_view jsonIdData, std::string_view jsonProgressData) {
  // Each id is looked up in the catalogue, so ReconstructAll has to run first.
  ChallengeBase::ReconstructFromIdAndProgress(
      jsonIdData, jsonProgressData, [this](std::int64_t id) { return FindByIdInAllChallenges(id); }, activeChallenges);
  SortActive();
}

int ChallengesManager::ChallengeComparer(const ChallengeBase& p1, const ChallengeBase& p2) {
  // False sorts before true, which puts dismissed entries last. The ids are swapped between the
  // two sides to reverse their order: with all else equal, id 9 comes before id 5.
  const auto order = std::tie(p1.dismissed, p1.sortingOrder, p2.id) <=> std::tie(p2.dismissed, p2.sortingOrder, p1.id);
  return (order > 0) - (order < 0);
}

// The lookups rely on this order, so it must be restored after anything is added, dismissed or
// brought back.
void ChallengesManager::SortActive() {
  std::ranges::stable_sort(activeChallenges,
                           [](const auto& a, const auto& b) { return ChallengeComparer(*a, *b) < 0; });
}

std::shared_ptr<ChallengeBase> ChallengesManager::FindByIdInAllChallenges(std::int64_t id) const {
  const auto found = std::ranges::find(allChallenges, id, &ChallengeBase::id);
  return found == allChallenges.end() ? nullptr : *found;
}

RecordList<ChallengeBase> ChallengesManager::RunningChallenges() const {
  // Copies the part before the first dismissed entry, which is every running challenge as long as
  // the list is sorted.
  return {activeChallenges.begin(), std::ranges::find(activeChallenges, true, &ChallengeBase::dismissed)};
}

std::shared_ptr<ChallengeBase> ChallengesManager::RunningAt(int challengeIndex) const {
  const bool isThere = challengeIndex >= 0 && challengeIndex < std::ssize(activeChallenges);
  return isThere && !activeChallenges[challengeIndex]->dismissed ? activeChallenges[challengeIndex] : nullptr;
}

int ChallengesManager::IndexOfRunning(std::int64_t id) const {
  // Stops at the first null, which is either the end of the list or the first dismissed entry.
  for (int index = 0; const auto challenge = RunningAt(index); ++index) {
    if (challenge->id == id) return index;
  }
  return -1;
}

bool ChallengesManager::HasCompletedChallenges() const {
  return std::ranges::any_of(RunningChallenges(), &ChallengeBase::IsCompleted);
}

bool ChallengesManager::HasNewChallenges() const {
  return std::ranges::any_of(RunningChallenges(), &ChallengeBase::newlyAdded);
}

RecordList<POIPlace> ChallengesManager::GetActiveChallengePOIs() {
  RecordList<POIPlace> places;
  for (const auto& challenge : RunningChallenges()) {
    ChallengeSingle* const single = challenge->GetChallengeSingle();
    auto* const located = dynamic_cast<IChallengeInfoAddSpecificPOIPlace*>(single);
    // The cast of a null step gives null too, so this test also covers a challenge without a
    // current step, before the step is used.
    if (!located || single->IsCompleted()) continue;
    if (auto place = located->AddSpecificPOIPlace()) places.push_back(std::move(place));
  }
  return places;
}

// A completion limit of 0 means no limit. A challenge that is already running is refused, but a
// dismissed one is not, so it can be chosen again and brought back.
bool ChallengesManager::IsEligible(const ChallengeBase& challenge, int level) const {
  const auto isPresent = [&](DeviceFeatures feature) { return deviceFeatures.contains(feature); };
  return challenge.requiredLvl <= level && std::ranges::all_of(challenge.requiredFeatures, isPresent) &&
         (challenge.maxCompletionCount == 0 || challenge.currentCompletionCount < challenge.maxCompletionCount) &&
         !HasChallengeWithId(challenge.id);
}

void ChallengesManager::AddRandomChallengesIfNeeded(std::optional<Ticks> randomChallengeCountUpdateTimestamp,
                                                    int maxMonsterLevel, bool withInitial) {
  if (withInitial) {
    // Any entry, even a dismissed one, means that the player has had a first set.
    if (!activeChallenges.empty()) return;
    ActivateInitialChallengs();
    return ActivateNewRandomChallenge(maxMonsterLevel);
  }
  // Counts dismissed random challenges as well, since it goes through the whole active list.
  int due = kMaxRandomChallenges - static_cast<int>(std::ranges::count_if(activeChallenges, IsRandom));
  if (randomChallengeCountUpdateTimestamp) {
    // With one random challenge present and five days gone by, min(2, 5) adds two. Without a
    // timestamp, all the free places are filled. A result of zero or less adds none.
    due = std::min(due, DateHelper::HowManyDaysPassedTillNow(*randomChallengeCountUpdateTimestamp));
  }
  for (int i = 0; i < due; ++i) ActivateNewRandomChallenge(maxMonsterLevel);
}

void ChallengesManager::ActivateInitialChallengs() {
  for (const std::int64_t id : kInitialIds) {
    if (const auto challenge = FindByIdInAllChallenges(id)) ActivateChallenge(*challenge);
  }
}

// Draws one eligible challenge with a probability in proportion to its weight. With weights 2, 0
// and 3 the total is 5; a draw of 4 drops to 2, stays at 2, then falls to -1, which picks the
// third. Eligibility is checked anew on each call, so a challenge activated by one draw is out of
// the next.
void ChallengesManager::ActivateNewRandomChallenge(int maxUserOwnedMonsterLevel) {
  // The catalogue may give any chances: the sum is kept wide enough, and drawn from as far as the random source goes.
  const auto weightOf = [&](const ChallengeBase& challenge) -> std::int64_t {
    const auto* random = dynamic_cast<const IActivateChallengeRandomly*>(&challenge);
    // A negative chance counts as 0, as it would otherwise distort the sum.
    return random && IsEligible(challenge, maxUserOwnedMonsterLevel) ? std::max(random->chanceToGenerate, 0) : 0;
  };
  std::int64_t total = 0;
  for (const auto& challenge : allChallenges) total += weightOf(*challenge);
  // Nothing is eligible, or all the chances are 0, so no challenge is added.
  if (total < 1) return;

  std::int64_t draw =
      Random::Inclusive(1, static_cast<int>(std::min<std::int64_t>(total, std::numeric_limits<int>::max())));
  for (const auto& challenge : allChallenges) {
    draw -= weightOf(*challenge);
    // The draw starts at 1 or more, so an entry of weight 0 can never be the one that brings it
    // down to 0.
    if (draw <= 0) return ActivateChallenge(*challenge);
  }
}

// Brings back a dismissed entry with the same id, keeping its object and progress, or else adds a
// new instance. It does not check whether the challenge is already running; callers that go
// through IsEligible have done so.
void ChallengesManager::ActivateChallenge(const ChallengeBase& challenge) {
  std::shared_ptr<ChallengeBase> activated;
  for (const auto& entry : activeChallenges) {
    if (!entry->dismissed || entry->id != challenge.id) continue;
    entry->dismissed = false;
    entry->newlyAdded = true;
    Track("Reactivate", *entry);
    activated = entry;
  }
  if (!activated) {
    activated = activeChallenges.emplace_back(ChallengeBase::Instantiate(challenge));
    Track("Activate", *activated);
  }
  GeofenceManager::instance().AddChallengeGeofence(*activated);
  // A new entry is appended behind any dismissed ones, where RunningAt and IndexOfRunning could
  // miss it until the list is sorted.
  SortActive();
  MarkUpdated(IsRandom(activated));
}

// One monster can start several challenges. Activation changes only the active list, so the walk
// through the catalogue is not disturbed.
void ChallengesManager::MonsterAcquired(const OwnedMonster& monster, int maxUserOwnedMonsterLevel) {
  for (const auto& challenge : allChallenges) {
    const auto* trigger = dynamic_cast<const IActivateChallengeOnAcquireMonster*>(challenge.get());
    if (trigger && IsEligible(*challenge, maxUserOwnedMonsterLevel) && trigger->UserGetNewMonster(monster)) {
      ActivateChallenge(*challenge);
    }
  }
}

void ChallengesManager::PositionChanged(double newLon, double newLat, int maxUserOwnedMonsterLevel) {
  for (const auto& challenge : allChallenges) {
    auto* trigger = dynamic_cast<IActivateChallengeOnGPSCoordinates*>(challenge.get());
    // Eligibility is tested first, so a trigger is not told of positions while its challenge is
    // running or out of the player's reach.
    if (trigger && IsEligible(*challenge, maxUserOwnedMonsterLevel) && trigger->PositionChanged(newLon, newLat)) {
      ActivateChallenge(*challenge);
    }
  }
}

}  // namespace fk
