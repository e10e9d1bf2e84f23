#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/devices/selection.h"
#include "engine/delegate.h"
#include "platform/games_service.h"

namespace fk::qrvPlugin {

// The positive values are those of SignInOptions.
enum class SocialPlatform { None = -1, Facebook = 1, GooglePlay = 2, GameCenter = 3 };

// The answer to a read of a board. A failed one has no scores, or is not valid.
struct ScorePage {
  std::optional<std::vector<PlatformScore>> scores;
  std::optional<std::string> title;
  std::uint64_t aproxRowCount = 0;
  bool errorRetrievingData = false;
  bool isDataValid = false;
};

using Profile = std::shared_ptr<PlatformUserProfile>;
// In the order of the scores. A profile that could not be loaded is null.
using ScoreProfiles = std::vector<std::pair<PlatformScore, Profile>>;
using OnScores = Delegate<void(const ScorePage&)>;
using OnEmail = Delegate<void(bool, const std::string&)>;
using OnFriends = Delegate<void(const std::optional<GamesService::Profiles>&)>;

// The games service of an Android phone. It has one read of a first page and one of a further page under way at most;
// the others wait their turn.
struct GooglePlayManager {
  static SocialPlatform Platform() { return SocialPlatform::GooglePlay; }
  // Drops the reads that are waiting.
  static void Init();

  // The local player.
  static bool IsLoggedIn() { return localUser()->authenticated; }
  static std::shared_ptr<PlatformLocalUser> localUser() { return GamesService::instance().localUser(); }
  static void Login(Delegate<void(bool)> callbackAfterLogin) {
    GamesService::instance().Authenticate(callbackAfterLogin);
  }
  static void Logout() { GamesService::instance().SignOut(); }
  static void GetPlayerEmail(OnEmail callbackWithEmail) { callbackWithEmail(true, GamesService::instance().email()); }
  static void GetFriends(OnFriends friendAcquiredCallback) {
    GamesService::instance().LoadFriends(friendAcquiredCallback);
  }
  static void GetBasicPlayerStats(Delegate<void(const GamesService::PlayerStats&)> playerStatsCallback);

  // Boards. An empty id takes no score.
  static void PostScore(int score, const std::string& globalLeaderboardID);
  // Reads the board once more, so that the service's cache has the new score.
  static void FetchFix(const std::string& leaderboardID, int tryCounter);
  static void ShowLeaderboardUI(const std::optional<std::string>& leaderboardID, LeaderboardTimeScope timeScope);
  static void GetScores(const std::string& leaderboardID, bool topScores, int rowCount, LeaderboardUserScope userScope,
                        LeaderboardTimeScope timeScope, OnScores callback);
  // From the page that was last read.
  static void GetNextScorePage(const std::string& leaderboardID, int rowCount, bool needNextPage, OnScores callback);
  static bool IsNextPageAvailable(const std::string& leaderboardID);
  static bool IsPreviousPageAvailable(const std::string& leaderboardID);
  static void GetUsersForScores(const std::vector<PlatformScore>& scores,
                                Delegate<void(const ScoreProfiles&)> callbackOnUserAcquired);
  static Profile FindUser(const GamesService::Profiles& profiles, const std::string& userID);
};

// For builds without a games service.
struct SocialPlatformManager_Fake {
  // Lets a sign-in succeed, for trying the screens out.
  static constexpr bool emulateSomeSuccessess = false;

  static SocialPlatform Platform() { return SocialPlatform::None; }
  static void Init() { localUser(); }
  static bool IsLoggedIn() { return localUser()->authenticated; }
  static std::shared_ptr<PlatformLocalUser> localUser();
  static void Login(Delegate<void(bool)> callback) { callback(localUser()->authenticated = emulateSomeSuccessess); }
  static void Logout() { localUser()->authenticated = false; }
  static void GetPlayerEmail(OnEmail callback) { callback(IsLoggedIn() && emulateSomeSuccessess, ""); }
  static void GetFriends(OnFriends callback) { callback(std::nullopt); }
  static void PostScore(int, const std::string&) {}
  static void FetchFix(const std::string&, int) {}
  static void ShowLeaderboardUI(const std::optional<std::string>&, LeaderboardTimeScope) {}
  static void GetScores(const std::string&, bool, int, LeaderboardUserScope, LeaderboardTimeScope, OnScores callback) {
    callback({});
  }
  static void GetNextScorePage(const std::string&, int, bool, OnScores callback) { callback({}); }
  static bool IsNextPageAvailable(const std::string&) { return false; }
  static bool IsPreviousPageAvailable(const std::string&) { return false; }
  static void GetUsersForScores(const std::vector<PlatformScore>&, Delegate<void(const ScoreProfiles&)> callback) {
    callback({});
  }
  static Profile FindUser(const GamesService::Profiles&, const std::string&) { return nullptr; }
};

// The one door to the phone's games service.
struct SocialPlatformManager : SelectedSocialPlatform {};

}  // namespace fk::qrvPlugin

namespace fk {
using qrvPlugin::SocialPlatform;
using qrvPlugin::SocialPlatformManager;
}  // namespace fk
