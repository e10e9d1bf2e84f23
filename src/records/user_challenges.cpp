/*
 * Gives a challenges record its JSON form and a shorter hash text, which leaves out deviceId,
 * challengesId, challengesProgress and randomChallengeCountUpdateTimestamp.
 */
#include "records/user_challenges.h"

#include "engine/json.h"
#include "protocol/hash_text.h"

namespace fk {

std::string UserChallenges::ToString() const {
  return protocol::HashText(challengesVersion, prevUpdateTimestamp, activeChallengesId, activeChallengesProgress);
}

void UserChallenges::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, deviceId, challengesVersion, prevUpdateTimestamp, challengesId, challengesProgress,
               activeChallengesId, activeChallengesProgress, randomChallengeCountUpdateTimestamp);
}

}  // namespace fk
