#pragma once

#include "engine/date_time.h"
#include "records/storage_entity.h"

namespace fk {

// The challenge state as it is exchanged with the backend. The four texts are JSON in the challenges' own format.
class UserChallenges : public UserStorageEntity {
 public:
  std::string entityType() const override { return "UserChallenges"; }
  std::string ToString() const override;
  void MapJson(JsonMapper& json);

  int challengesVersion = -1;
  Ticks prevUpdateTimestamp = 0;  // On the backend's clock, as is the other timestamp.
  std::string challengesId = "[]";
  std::string challengesProgress = "[]";
  std::string activeChallengesId = "[]";
  std::string activeChallengesProgress = "[]";
  std::optional<Ticks> randomChallengeCountUpdateTimestamp;
};

}  // namespace fk
