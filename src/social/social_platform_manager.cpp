/*
 * Reads boards, posts scores and looks up player profiles through GamesService, and supplies the
 * fake user for builds without one. GetScores and GetNextScorePage do not call the service
 * directly: each wraps its request in a closure and hands it to one of two queues, which run one
 * request at a time. An answer that is not a transient failure is kept as the board's latest page,
 * and the paging methods take their tokens from there, so GetScores has to come first for a board.
 * Queues and pages are shared by all callers through one Boards singleton.
 */
#include "social/social_platform_manager.h"

#include <algorithm>
#include <deque>
#include <map>

#include "engine/singleton.h"

namespace fk::qrvPlugin {
namespace {

// FetchFix goes on while its counter is at most this value. Counting from 0, the reads 0 to 5 can
// each start another, so one accepted score causes at most seven reads.
constexpr int kLastFetchFixTry = 5;

// FetchFix tries again after these two, and a queued read that ends this way leaves the board's
// kept page as it was.
bool IsTransientFailure(const LeaderboardPageResult& result) {
  return result.status == LeaderboardPageResult::kInternalError || result.status == LeaderboardPageResult::kTimeout;
}

// Reads of one kind, of which one is under way at a time.
class ReadQueue {
 public:
  // start must call the function it is given once, whatever happens: busy_ is cleared only there,
  // and without it the reads behind would wait for ever.
  struct Read {
    std::string leaderboardID;
    std::function<void(GamesService::OnPage)> start;
    OnScores callback;
  };

  void Add(Read read);
  void DropWaiting() { waiting_.clear(); }

 private:
  std::deque<Read> waiting_;
  bool busy_ = false;
};

struct Boards {
  // The latest page of each board.
  std::map<std::string, LeaderboardPageResult> leaderboards;
  ReadQueue firstPages;
  ReadQueue furtherPages;
};

void ReadQueue::Add(Read read) {
  // The exchange marks the queue busy and tells whether it already was, so only a read that finds
  // it free is started now.
  if (std::exchange(busy_, true)) return waiting_.push_back(std::move(read));
  read.start([this, id = read.leaderboardID, callback = read.callback](const LeaderboardPageResult& result) {
    // Cleared before Add, which would otherwise put the read back into the queue and start
    // nothing.
    busy_ = false;
    if (!waiting_.empty()) {
      // Taken out first, since a read can answer inside Add, as one without a token does, and this
      // code then runs again on the same queue.
      Read next = std::move(waiting_.front());
      waiting_.pop_front();
      Add(std::move(next));
    }
    if (!callback) return;
    if (IsTransientFailure(result)) return callback({});
    Singleton<Boards>().leaderboards[id] = result;
    // A page whose status is not above 0 is still passed on, but with isDataValid false.
    callback({result.scores, result.title, result.approximateCount, false, result.valid && result.status > 0});
  });
}

std::optional<LeaderboardPageResult::Token> TokenOf(const std::string& leaderboardID, bool next) {
  const auto& pages = Singleton<Boards>().leaderboards;
  if (!pages.contains(leaderboardID)) return std::nullopt;
  return next ? pages.at(leaderboardID).next : pages.at(leaderboardID).previous;
}

}  // namespace

void GooglePlayManager::Init() {
  // A read under way is not stopped: it still answers and frees its queue. The callbacks of
  // dropped reads are never called.
  Singleton<Boards>().firstPages.DropWaiting();
  Singleton<Boards>().furtherPages.DropWaiting();
}

void GooglePlayManager::GetBasicPlayerStats(Delegate<void(const GamesService::PlayerStats&)> playerStatsCallback) {
  GamesService::instance().LoadPlayerStats([playerStatsCallback](int status, const GamesService::PlayerStats& stats) {
    // The reverse of a page's status, where success is above 0. On a positive status the callback
    // is not called at all.
    if (status <= 0) playerStatsCallback(stats);
  });
}

void GooglePlayManager::PostScore(int score, const std::string& globalLeaderboardID) {
  if (globalLeaderboardID.empty()) return;
  GamesService::instance().ReportScore(score, globalLeaderboardID, [globalLeaderboardID](bool accepted) {
    if (accepted) FetchFix(globalLeaderboardID, 0);
  });
}

// Goes around the queues and keeps no page. A retry starts at once, without a delay, and any other
// failure ends the chain.
void GooglePlayManager::FetchFix(const std::string& leaderboardID, int tryCounter) {
  GamesService::instance().LoadScores({.board = leaderboardID, .fromTop = false, .rowCount = 1, .networkOnly = true},
                                      [=](const LeaderboardPageResult& result) {
                                        if (IsTransientFailure(result) && tryCounter <= kLastFetchFixTry)
                                          FetchFix(leaderboardID, tryCounter + 1);
                                      });
}

void GooglePlayManager::ShowLeaderboardUI(const std::optional<std::string>& leaderboardID,
                                          LeaderboardTimeScope timeScope) {
  GamesService::instance().ShowLeaderboardUI(leaderboardID, timeScope);
}

void GooglePlayManager::GetScores(const std::string& leaderboardID, bool topScores, int rowCount,
                                  LeaderboardUserScope userScope, LeaderboardTimeScope timeScope, OnScores callback) {
  const GamesService::Query query{leaderboardID, topScores, rowCount, userScope, timeScope};
  // The query is captured by value because the queue may run this after GetScores has returned.
  const auto start = [query](GamesService::OnPage answer) {
    GamesService::instance().LoadScores(query, std::move(answer));
  };
  Singleton<Boards>().firstPages.Add({leaderboardID, start, std::move(callback)});
}

void GooglePlayManager::GetNextScorePage(const std::string& leaderboardID, int rowCount, bool needNextPage,
                                         OnScores callback) {
  const auto start = [=](GamesService::OnPage answer) {
    const auto token = TokenOf(leaderboardID, needNextPage);
    // Answering, rather than just returning, frees the queue. The status counts as transient, so
    // the caller gets a page without scores and nothing is stored.
    if (!token) return answer({.status = LeaderboardPageResult::kInternalError});
    GamesService::instance().LoadMoreScores(*token, rowCount, std::move(answer));
  };
  Singleton<Boards>().furtherPages.Add({leaderboardID, start, std::move(callback)});
}

bool GooglePlayManager::IsNextPageAvailable(const std::string& leaderboardID) {
  return TokenOf(leaderboardID, true).has_value();
}

bool GooglePlayManager::IsPreviousPageAvailable(const std::string& leaderboardID) {
  return TokenOf(leaderboardID, false).has_value();
}

void GooglePlayManager::GetUsersForScores(const std::vector<PlatformScore>& scores,
                                          Delegate<void(const ScoreProfiles&)> callbackOnUserAcquired) {
  if (scores.empty()) return callbackOnUserAcquired({});
  std::vector<std::string> ids;
  for (const PlatformScore& score : scores) ids.push_back(score.userID);
  // The scores are captured by copy, as the answer may come when the caller's vector is gone.
  GamesService::instance().LoadUsers(ids, [=](const std::optional<GamesService::Profiles>& profiles) {
    ScoreProfiles pairs;
    for (const PlatformScore& score : scores)
      pairs.emplace_back(score, profiles ? FindUser(*profiles, score.userID) : nullptr);
    callbackOnUserAcquired(pairs);
  });
}

Profile GooglePlayManager::FindUser(const GamesService::Profiles& profiles, const std::string& userID) {
  // The projection dereferences the pointers in the list, so none of them may be null.
  const auto found = std::ranges::find(profiles, userID, &PlatformUserProfile::id);
  return found == profiles.end() ? nullptr : *found;
}

// Login and Logout change authenticated through this pointer and IsLoggedIn reads it back, so each
// call has to return the same object.
std::shared_ptr<PlatformLocalUser> SocialPlatformManager_Fake::localUser() {
  struct FakeSocialPlatform {
    std::shared_ptr<PlatformLocalUser> user = std::make_shared<PlatformLocalUser>(
        PlatformLocalUser{emulateSomeSuccessess ? PlatformUserProfile{"fake-player", "Fake player", nullptr, true}
                                                : PlatformUserProfile{.isFriend = true}});
  };
  return Singleton<FakeSocialPlatform>().user;
}

}  // namespace fk::qrvPlugin
