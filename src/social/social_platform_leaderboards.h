#pragma once

#include <string>

// The ids of the boards. An empty one is no board.
// TODO: the ids, from the settings.
namespace fk::SocialPlatformLeaderboards {

inline void SendAllScores(bool /*global*/, bool /*regional*/) {}
inline std::string leaderboard_monsters_defeated() { return ""; }
inline std::string leaderboard_experience() { return ""; }
inline std::string GetRegionLeaderboardID(const std::string& /*globalLeaderboardID*/, const std::string& /*region*/) {
  return "";
}

}  // namespace fk::SocialPlatformLeaderboards
