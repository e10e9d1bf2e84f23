/*
 * Finds the leaderboard ids for the device's games service and posts the player's totals to them.
 * SendAllScores reads fights won and experience from the stored user and sends them to the global
 * boards first, then to those of the player's region, whose ids GetRegionLeaderboardID derives
 * from the global ones. The local implementations return the same two totals as text.
 */
#include "social/social_platform_leaderboards.h"

#include <map>

#include "engine/singleton.h"
#include "platform/settings.h"
#include "records/user_info.h"
#include "social/social_platform_manager.h"
#include "state/all_persistent_info.h"

namespace fk {

// Game Center takes the name itself as the id, while Google Play needs the one from the settings.
// A name that is not listed there, or a device without either service, gives an empty id.
std::string SocialPlatformLeaderboards::BoardID(const std::string& name) {
  if (SocialPlatformManager::Platform() == SocialPlatform::GameCenter) return name;
  const auto& ids = Singleton<Settings>().leaderboardIds;
  return SocialPlatformManager::Platform() == SocialPlatform::GooglePlay && ids.contains(name) ? ids.at(name) : "";
}

std::string SocialPlatformLeaderboards::GetRegionLeaderboardID(const std::string& globalLeaderboardID,
                                                               const std::string& region) {
  // Holds functions rather than ids: the map is built once, but the id is asked for at each call.
  struct Boards {
    std::string (*experience)();
    std::string (*monstersDefeated)();
  };
  static const std::map<std::string, Boards> kRegions = {
      {"Europe", {leaderboard_experience_eu, leaderboard_monsters_defeated_eu}},
      {"N.America", {leaderboard_experience_n_america, leaderboard_monsters_defeated_n_america}},
      {"S.America", {leaderboard_experience_s_america, leaderboard_monsters_defeated_s_america}},
      {"Africa", {leaderboard_experience_africa, leaderboard_monsters_defeated_africa}},
      {"Oceania", {leaderboard_experience_oceania, leaderboard_monsters_defeated_oceania}},
      {"Asia", {leaderboard_experience_asia, leaderboard_monsters_defeated_asia}},
  };
  // Checked first because at() below throws for an unknown region. "Europe" with the global
  // experience id gives the result of leaderboard_experience_eu.
  if (!kRegions.contains(region)) return "";
  if (globalLeaderboardID == leaderboard_experience()) return kRegions.at(region).experience();
  return globalLeaderboardID == leaderboard_monsters_defeated() ? kRegions.at(region).monstersDefeated() : "";
}

void SocialPlatformLeaderboards::SendAllScores(bool global, bool regional) {
  // Nothing is queued for later: without a login the call has no effect.
  if (!SocialPlatformManager::IsLoggedIn()) return;
  const UserInfo& user = *AllPersistentInfo::instance().userInfo;
  const std::pair<std::int64_t, std::string> totals[] = {{user.totalWonFights, leaderboard_monsters_defeated()},
                                                         {user.totalUserXp, leaderboard_experience()}};
  for (const auto& [total, board] : totals) {
    if (global) SocialPlatformManager::PostScore(static_cast<int>(total), board);
  }
  for (const auto& [total, board] : totals) {
    if (regional)
      SocialPlatformManager::PostScore(static_cast<int>(total),
                                       GetRegionLeaderboardID(board, user.region.value_or("")));
  }
}

std::string ExperienceLocalLeaderboardImplementation::GetScore() const {
  return std::to_string(AllPersistentInfo::instance().userInfo->totalUserXp);
}

std::string FightWonLocalLeaderboardImplementation::GetScore() const {
  return std::to_string(AllPersistentInfo::instance().userInfo->totalWonFights);
}

}  // namespace fk
