// The boards on the games service: experience and victories, each for the world and for six regions.
#pragma once

#include <string>

#include "engine/component.h"

namespace fk {

namespace SocialPlatformLeaderboards {

enum class LeaderboardType { experience, monstersDefeated };

// The id that the phone's platform has for the board of that name. An empty id is no board.
std::string BoardID(const std::string& name);

inline std::string leaderboard_experience() { return BoardID("leaderboard_experience"); }
inline std::string leaderboard_experience_eu() { return BoardID("leaderboard_experience_eu"); }
inline std::string leaderboard_experience_n_america() { return BoardID("leaderboard_experience_n_america"); }
inline std::string leaderboard_experience_s_america() { return BoardID("leaderboard_experience_s_america"); }
inline std::string leaderboard_experience_africa() { return BoardID("leaderboard_experience_africa"); }
inline std::string leaderboard_experience_oceania() { return BoardID("leaderboard_experience_oceania"); }
inline std::string leaderboard_experience_asia() { return BoardID("leaderboard_experience_asia"); }
inline std::string leaderboard_monsters_defeated() { return BoardID("leaderboard_monsters_defeated"); }
inline std::string leaderboard_monsters_defeated_eu() { return BoardID("leaderboard_monsters_defeated_eu"); }
inline std::string leaderboard_monsters_defeated_n_america() {
  return BoardID("leaderboard_monsters_defeated_n_america");
}
inline std::string leaderboard_monsters_defeated_s_america() {
  return BoardID("leaderboard_monsters_defeated_s_america");
}
inline std::string leaderboard_monsters_defeated_africa() { return BoardID("leaderboard_monsters_defeated_africa"); }
inline std::string leaderboard_monsters_defeated_oceania() { return BoardID("leaderboard_monsters_defeated_oceania"); }
inline std::string leaderboard_monsters_defeated_asia() { return BoardID("leaderboard_monsters_defeated_asia"); }

std::string GetRegionLeaderboardID(const std::string& globalLeaderboardID, const std::string& region);
// Posts the low 32 bits of the player's two totals, if the player is signed in.
void SendAllScores(bool global, bool regional);

}  // namespace SocialPlatformLeaderboards

// The player's own score as the device knows it.
class ILocalLeaderboardImplementation {
 public:
  virtual ~ILocalLeaderboardImplementation() = default;
  virtual std::string GetScore() const = 0;
};

class LocalLeaderboardAbstractImplementation : public Component, public ILocalLeaderboardImplementation {
 public:
  std::string GetScore() const override { return "0"; }
};

class ExperienceLocalLeaderboardImplementation : public LocalLeaderboardAbstractImplementation {
 public:
  std::string GetScore() const override;
};

class FightWonLocalLeaderboardImplementation : public LocalLeaderboardAbstractImplementation {
 public:
  std::string GetScore() const override;
};

}  // namespace fk
