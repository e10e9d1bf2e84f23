#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "engine/object.h"

namespace fk {

class Texture;

struct PlatformUserProfile {
  std::string id;
  std::optional<std::string> userName;
  // May arrive later, on the same object.
  std::shared_ptr<Texture> image;
  bool isFriend = false;
};

struct PlatformLocalUser : PlatformUserProfile {
  bool authenticated = false;
};

struct PlatformScore {
  std::string userID;
  // 1 is the best.
  int rank = 0;
  std::string formattedValue;
};

enum class LeaderboardUserScope { Global, FriendsOnly };
enum class LeaderboardTimeScope { Today, Week, AllTime };

struct LeaderboardPageResult {
  enum Status { kTimeout = -5, kNotAuthorised = -3, kInternalError = -2, kSuccess = 1, kStale = 2 };
  struct Token {
    std::string board;
    // The page starts here, or ends before it.
    int row = 0;
    bool forward = true;
  };

  int status = kSuccess;
  bool valid = true;
  std::vector<PlatformScore> scores;
  std::string title;
  std::uint64_t approximateCount = 0;
  std::optional<Token> previous, next;
};

// The local stand-in for the phone's games service. Every board holds sample entries and the test players' best
// scores, which are kept in "games.json". Answers come in a later frame. Its switches start with "games.".
class GamesService : public Object {
 public:
  using Profiles = std::vector<std::shared_ptr<PlatformUserProfile>>;
  using OnPage = std::function<void(const LeaderboardPageResult&)>;

  struct Query {
    std::string board;
    bool fromTop = true;
    int rowCount = 0;
    LeaderboardUserScope userScope = LeaderboardUserScope::Global;
    LeaderboardTimeScope timeScope = LeaderboardTimeScope::AllTime;
    bool networkOnly = false;
  };
  struct PlayerStats {
    int boardsEntered = 0;
  };

  GamesService();
  static GamesService& instance();

  // Each launch starts signed out. A player who has not signed out is remembered, and is not asked for again.
  const std::shared_ptr<PlatformLocalUser>& localUser() const { return localUser_; }
  void Authenticate(std::function<void(bool)> answer);
  void SignOut();
  std::string email() const;

  void ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> answer);
  void LoadScores(const Query& query, OnPage answer);
  void LoadMoreScores(const LeaderboardPageResult::Token& token, int rowCount, OnPage answer);
  // These two give none when they fail.
  void LoadUsers(const std::vector<std::string>& ids, std::function<void(const std::optional<Profiles>&)> answer);
  void LoadFriends(std::function<void(const std::optional<Profiles>&)> answer);
  // A status above 0 is a failure.
  void LoadPlayerStats(std::function<void(int status, const PlayerStats&)> answer);

  // The service's own screens: one board or the list of all, and the profile.
  void ShowLeaderboardUI(const std::optional<std::string>& board, LeaderboardTimeScope timeScope);
  void ShowProfile();

 private:
  struct Row {
    std::string id;
    std::string name;
    std::int64_t score;
  };

  std::vector<Row> RowsOf(const std::string& board) const;
  void AnswerPage(const std::string& board, int first, int count, OnPage answer);
  void BecomePlayer(int index);
  void SendPicture(const std::shared_ptr<PlatformUserProfile>& profile);
  void Save() const;

  std::shared_ptr<PlatformLocalUser> localUser_ = std::make_shared<PlatformLocalUser>();
  // An index into kTestPlayers, or -1.
  int player_ = -1;
  // By board, then by player id.
  std::map<std::string, std::map<std::string, std::int64_t>> best_;

  int readsToTimeOut_ = 0;
  bool readsRefused_ = false;
  bool postsFail_ = false;
  bool profilesMissing_ = false;
  bool profilePrivate_ = false;
  bool noEmail_ = false;
  double answerDelay_ = 0;
};

}  // namespace fk
