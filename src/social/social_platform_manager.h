// The phone's games service.
#pragma once

#include <string>

namespace fk::SocialPlatformManager {

// Runs for every new store, while the save is being read.
// TODO: start the service's client.
inline void Init() {}

// TODO: signing in, and the boards.
inline bool IsLoggedIn() { return false; }
inline void PostScore(int /*score*/, const std::string& /*globalLeaderboardID*/) {}

}  // namespace fk::SocialPlatformManager
