#include "challenges/challenges_manager.h"

#include "challenges/challenge_base.h"
#include "engine/singleton.h"

namespace fk {

ChallengesManager& ChallengesManager::instance() { return Singleton<ChallengesManager>(); }

void ChallengesManager::ReconstructAll(std::string_view jsonData, std::string_view jsonIdData,
                                       std::string_view jsonProgressData) {
  ChallengeBase::DeserializeList(jsonData, allChallenges);
  ChallengeBase::DeserializeProgressListById(jsonIdData, jsonProgressData, allChallenges);
}

// TODO: everything below.
void ChallengesManager::ReconstructActive(std::string_view, std::string_view) {}
void ChallengesManager::AddRandomChallengesIfNeeded(std::optional<Ticks>, int, bool) {}
bool ChallengesManager::HasCompletedChallenges() const { return false; }
bool ChallengesManager::HasNewChallenges() const { return false; }

}  // namespace fk
