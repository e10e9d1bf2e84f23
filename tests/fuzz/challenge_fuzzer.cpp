// The challenges as the save and the backend hand them over: the catalogue, and the ids and progress of all and of the
// active challenges, five texts cut apart by lines of "#####".
//
// Texts that do not fit must be refused with JsonError. Texts that are taken must survive what the game then does
// with the challenges, and what the game writes of them must read back.
#include <cstdio>
#include <cstdlib>

#include "challenges/challenge_base.h"
#include "challenges/challenges_manager.h"
#include "engine/json.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "tests/fuzz/fuzz_world.h"

namespace fk::fuzz {
namespace {

constexpr std::string_view kSeparator = "\n#####\n";
constexpr int kLevel = 5;

struct Texts {
  std::string catalogue, ids, progress, activeIds, activeProgress;
};

void Reconstruct(const Texts& texts) {
  ChallengesManager& challenges = ChallengesManager::instance();
  challenges.ReconstructAll(texts.catalogue, texts.ids, texts.progress);
  challenges.ReconstructActive(texts.activeIds, texts.activeProgress);
}

Texts Written() {
  const ChallengesManager& challenges = ChallengesManager::instance();
  return {ChallengeBase::SerializeList(challenges.allChallenges),
          ChallengeBase::SerializeIdList(challenges.allChallenges),
          ChallengeBase::SerializeProgressList(challenges.allChallenges, false),
          ChallengeBase::SerializeIdList(challenges.activeChallenges),
          ChallengeBase::SerializeProgressList(challenges.activeChallenges, true)};
}

// What a player's day asks of the challenges, short of a fight.
void Play() {
  ChallengesManager& challenges = ChallengesManager::instance();
  for (const auto& challenge : challenges.RunningChallenges()) {
    challenge->ToString();
    challenge->analyticsName();
  }
  challenges.HasCompletedChallenges();
  challenges.HasNewChallenges();
  challenges.GetActiveChallengePOIs();
  challenges.PositionChanged(25.28, 54.69, kLevel);
  challenges.UserPedometerCheck(1, 500);
  challenges.UserEndedConversation(nullptr);
  challenges.AddRandomChallengesIfNeeded(std::nullopt, kLevel, false);
}

}  // namespace
}  // namespace fk::fuzz

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace fk;
  using namespace fk::fuzz;
  static World world;
  static const AllPersistentInfo& store = AllPersistentInfo::instance();
  (void)store;

  const std::vector<std::string> parts = Split(AsText(data, size), kSeparator, 5);
  try {
    Reconstruct({parts[0], parts[1], parts[2], parts[3], parts[4]});
  } catch (const JsonError&) {
    return 0;
  }
  const Texts taken = Written();
  try {
    Reconstruct(taken);
  } catch (const JsonError& error) {
    std::fprintf(stderr, "The game could not read back the challenges that it wrote: %s\n", error.what());
    std::abort();
  }
  Play();
  World::Step();
  return 0;
}
