/*
 * Plays the phone's games service locally: sign-in, boards, profiles and pictures come from
 * made-up samples, the test players and a table of best scores. Apart from sign-in, which changes
 * the player once the delay is over, a request works out its result at once from the player, the
 * table and the failure switches, and hands it to AnswerLater. Board reads go through RowsOf,
 * which builds and sorts the whole board anew, and AnswerPage, which cuts a page from it. Save
 * follows each change to the player or the table.
 */
#include "platform/games_service.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/http.h"
#include "engine/random.h"
#include "engine/render/texture.h"
#include "engine/singleton.h"
#include "platform/phone_switches.h"
#include "platform/sheets/sheet.h"
#include "platform/simulated_phone.h"
#include "platform/state_file.h"
#include "platform/test_players.h"

namespace fk {
namespace {

constexpr char kService[] = "games";
constexpr int kSampleCount = 150;
constexpr double kPictureSeconds = 1;

// Nested diamonds in two colours that follow from the id.
Image PictureOf(const std::string& id) {
  constexpr int kSize = 96;
  // Seeded by the id, so within a run the same id gives the same picture each time.
  RandomGenerator chance(std::hash<std::string>()(id));
  const auto colour = [&](int low, int high) {
    const auto channel = [&] { return static_cast<std::uint8_t>(chance.Inclusive(low, high)); };
    return Color32{channel(), channel(), channel(), 255};
  };
  const std::array colours{colour(170, 255), colour(20, 170)};
  Image picture(kSize, kSize);
  // The two distances from the centre are added and cut into bands of 22. The centre gives 0, the
  // light colour; a sum of 30 gives 1, the dark one; the corner at 0, 0 has a sum of 96, which
  // gives 4 and so is light again.
  for (int y = 0; y < kSize; ++y) {
    for (int x = 0; x < kSize; ++x)
      picture.at(x, y) = colours[(std::abs(x - kSize / 2) + std::abs(y - kSize / 2)) / 22 % 2];
  }
  return picture;
}

std::string SampleName(int number) { return fmt::format("Sample entry {:03}", number); }

// A sheet that only shows what it is given.
class ServiceSheet : public Sheet {
 public:
  ServiceSheet(std::string name, std::function<void(SheetForm&)> fill, std::function<void()> onClosed = {})
      : Sheet(std::move(name), "Local stand-in"), fill_(std::move(fill)), onClosed_(std::move(onClosed)) {}

  void Fill(SheetForm& form) override {
    fill_(form);
    form.Buttons({{"Close", [this] { OnBack(); }}});
  }
  void OnBack() override {
    Close();
    if (onClosed_) onClosed_();
  }

 private:
  std::function<void(SheetForm&)> fill_;
  // May be empty, and calling an empty std::function throws, hence the test in OnBack.
  std::function<void()> onClosed_;
};

}  // namespace

GamesService::GamesService() {
  ReadStateFile(StateFile(kService), [this](std::string_view text) {
    const nlohmann::json state = nlohmann::json::parse(text);
    state.at("best").get_to(best_);
    // The index is brought into range here because BecomePlayer and email() use it on kTestPlayers
    // without a check.
    player_ = std::clamp<int>(state.at("player"), -1, kTestPlayers.size() - 1);
  });
  PhoneSwitches& switches = PhoneSwitches::instance();
  switches.AddNumber("games.reads_time_out", "How many of the next board reads time out", readsToTimeOut_, 0, 1000);
  switches.AddFlag("games.reads_refused", "Board reads are refused", readsRefused_);
  switches.AddFlag("games.posts_fail", "Scores cannot be posted", postsFail_);
  switches.AddFlag("games.profiles_missing", "Players' profiles cannot be loaded", profilesMissing_);
  switches.AddFlag("games.profile_private", "The player is on no board", profilePrivate_);
  switches.AddFlag("games.no_email", "The player has no e-mail address", noEmail_);
  switches.AddNumber("games.delay", "Seconds before the games service answers", answerDelay_, 0, 600);
  // A choice is one ahead of the index: "none" is 0 for player -1, and "B" is 2 for player 1.
  switches.AddChoice(
      "games.player", "The player of the games service", {"none", "A", "B", "C"}, [this] { return player_ + 1; },
      [this](int choice) {
        // Read before SignOut, which replaces the user with one who is signed out. If nobody was
        // signed in, the new player is just remembered for the next Authenticate.
        const bool wasSignedIn = localUser_->authenticated;
        SignOut();
        player_ = choice - 1;
        if (wasSignedIn && player_ >= 0) BecomePlayer(player_);
        Save();
      });
}

GamesService& GamesService::instance() { return Singleton<GamesService>(); }

// Without a network even a remembered player is refused. Otherwise player_ is used if it is set,
// and the chooser is opened if it is not; both ways end in finish.
void GamesService::Authenticate(std::function<void(bool)> answer) {
  const auto finish = [this, answer](std::optional<int> index, bool) {
    AnswerLater(*this, answerDelay_, [=, this] {
      // Tested after the delay, since another call may have signed a player in meanwhile. The user
      // object then stays as it is, and the answer is still true.
      if (index && !localUser_->authenticated) BecomePlayer(*index);
      answer(index.has_value());
    });
  };
  if (!Http::isNetworkOn()) return finish(std::nullopt, false);
  if (player_ >= 0) return finish(player_, false);
  ChooseTestPlayer("the games service", finish);
}

void GamesService::BecomePlayer(int index) {
  player_ = index;
  // A new object for each sign-in, so a picture still on its way to the previous user cannot land
  // on this one.
  localUser_ = std::make_shared<PlatformLocalUser>();
  localUser_->id = kTestPlayers[index].IdWith(kService);
  localUser_->userName = kTestPlayers[index].name();
  localUser_->authenticated = true;
  SendPicture(localUser_);
  Save();
}

void GamesService::SignOut() {
  // Whoever still holds the old user object sees it signed out, as the next line only replaces the
  // service's own pointer.
  localUser_->authenticated = false;
  localUser_ = std::make_shared<PlatformLocalUser>();
  player_ = -1;
  Save();
}

// A signed-in user implies a valid player_: BecomePlayer sets both and SignOut clears both, so the
// index is not used at -1.
std::string GamesService::email() const {
  return localUser_->authenticated && !noEmail_ ? kTestPlayers[player_].email() : "";
}

// The score is stored before the answer is sent. A score below the best is accepted too: with 500
// on the board, posting 300 answers true, keeps 500 and writes no file.
void GamesService::ReportScore(std::int64_t score, const std::string& board, std::function<void(bool)> answer) {
  const bool accepted = localUser_->authenticated && Http::isNetworkOn() && !postsFail_;
  if (accepted) {
    const auto [entry, isNew] = best_[board].try_emplace(localUser_->id, score);
    // Must come before the next line, after which the old best is gone.
    const bool changed = isNew || score > entry->second;
    entry->second = std::max(entry->second, score);
    if (changed) Save();
  }
  AnswerLater(*this, answerDelay_, [=] { answer(accepted); });
}

// Sample 1 is the highest: its height is 149, which gives 149 + 22201 / 30 = 889, or 80010 on an
// experience board. Sample 150 has 0. The private-profile switch hides just the current player's
// row; the other test players stay.
std::vector<GamesService::Row> GamesService::RowsOf(const std::string& board) const {
  // Experience runs far higher than victories.
  const int scale = board.find("experience") == std::string::npos ? 1 : 90;
  std::vector<Row> rows;
  for (int number = 1; number <= kSampleCount; ++number) {
    const int height = kSampleCount - number;
    rows.push_back(
        {fmt::format("sample-{}", number), SampleName(number), std::int64_t{height + height * height / 30} * scale});
  }
  for (const TestPlayer& player : kTestPlayers) {
    const std::string id = player.IdWith(kService);
    const bool hidden = profilePrivate_ && id == localUser_->id;
    if (!hidden && best_.contains(board) && best_.at(board).contains(id))
      rows.push_back({id, player.name(), best_.at(board).at(id)});
  }
  // Stable, so a test player who ties with a sample comes after it, as the samples were added
  // first.
  std::ranges::stable_sort(rows, std::greater(), &Row::score);
  return rows;
}

void GamesService::LoadScores(const Query& query, OnPage answer) {
  const std::vector<Row> rows = RowsOf(query.board);
  const auto own = std::ranges::find(rows, localUser_->id, &Row::id);
  // Puts the player's row in the middle, but not so far down that the page runs past the end. With
  // 151 rows and pages of 25, row 80 starts the page at 68, while row 150 would give 138 and is
  // held to 126. On a board shorter than a page this is negative, and the call below raises it to
  // 0.
  const int centred = std::min<int>(own - rows.begin() - query.rowCount / 2, std::ssize(rows) - query.rowCount);
  AnswerPage(query.board, query.fromTop || own == rows.end() ? 0 : std::max(centred, 0), query.rowCount,
             std::move(answer));
}

// A token holds a position and not an entry, so scores posted between two pages can shift what the
// next one shows. Forward from row 25 starts at 25; backward from row 50 with 25 rows also starts
// at 25.
void GamesService::LoadMoreScores(const LeaderboardPageResult::Token& token, int rowCount, OnPage answer) {
  AnswerPage(token.board, token.forward ? token.row : std::max(token.row - rowCount, 0), rowCount, std::move(answer));
}

void GamesService::AnswerPage(const std::string& board, int first, int count, OnPage answer) {
  LeaderboardPageResult page{.title = board};
  // A time-out is tested before a refusal. A read made without a network also uses up one of the
  // counted time-outs, and the count stops at 0.
  if (readsToTimeOut_ > 0 || !Http::isNetworkOn()) {
    readsToTimeOut_ = std::max(readsToTimeOut_ - 1, 0);
    // Replaces the whole page, so a failed one has no title, rows or tokens.
    page = {.status = LeaderboardPageResult::kTimeout, .valid = false};
  } else if (readsRefused_ || !localUser_->authenticated) {
    page = {.status = LeaderboardPageResult::kNotAuthorised, .valid = false};
  } else {
    const std::vector<Row> rows = RowsOf(board);
    const int end = std::min<int>(first + count, std::ssize(rows));
    // The index counts from 0 and the rank from 1.
    for (int i = first; i < end; ++i) page.scores.push_back({rows[i].id, i + 1, std::to_string(rows[i].score)});
    page.approximateCount = rows.size();
    if (first > 0) page.previous = {board, first, false};
    if (end < std::ssize(rows)) page.next = {board, end, true};
  }
  AnswerLater(*this, answerDelay_, [answer = std::move(answer), page] { answer(page); });
}

// Profiles come in the order of the known rows, not of the ids. Unknown ids are passed over, and
// an id asked for twice does not add a second profile. An empty list of ids gives an empty result,
// which is not a failure.
void GamesService::LoadUsers(const std::vector<std::string>& ids,
                             std::function<void(const std::optional<Profiles>&)> answer) {
  std::optional<Profiles> profiles;
  if (!profilesMissing_ && Http::isNetworkOn()) {
    std::vector<Row> known = RowsOf("");
    // Added by hand because RowsOf gives a test player a row just for a score on that board, and
    // leaves out a hidden one.
    for (const TestPlayer& player : kTestPlayers) known.push_back({player.IdWith(kService), player.name(), 0});
    profiles.emplace();
    for (const Row& row : known) {
      if (std::ranges::count(ids, row.id) == 0) continue;
      profiles->push_back(std::make_shared<PlatformUserProfile>(PlatformUserProfile{row.id, row.name}));
      // Three in ten of the samples have no picture.
      if (!row.id.ends_with('2') && !row.id.ends_with('5') && !row.id.ends_with('9')) SendPicture(profiles->back());
    }
  }
  AnswerLater(*this, answerDelay_, [answer = std::move(answer), profiles] { answer(profiles); });
}

// Asks for no ids, so success means an empty list of friends, and the failures are those of
// LoadUsers.
void GamesService::LoadFriends(std::function<void(const std::optional<Profiles>&)> answer) {
  LoadUsers({}, std::move(answer));
}

void GamesService::LoadPlayerStats(std::function<void(int, const PlayerStats&)> answer) {
  const auto entered =
      std::ranges::count_if(best_, [this](const auto& board) { return board.second.contains(localUser_->id); });
  const int status = localUser_->authenticated && Http::isNetworkOn() ? 0 : 1;
  AnswerLater(*this, answerDelay_, [=] { answer(status, {static_cast<int>(entered)}); });
}

void GamesService::SendPicture(const std::shared_ptr<PlatformUserProfile>& profile) {
  // The lambda holds the profile by shared pointer, which keeps it alive until the picture is set,
  // even if the caller has dropped it.
  AnswerLater(*this, kPictureSeconds,
              [profile] { profile->image = std::make_shared<Texture>(PictureOf(profile->id)); });
}

void GamesService::ShowLeaderboardUI(const std::optional<std::string>& board, LeaderboardTimeScope) {
  // The rows are copied into the sheet, so an open board keeps the scores it was opened with. The
  // list of all boards is read from best_ at each Fill, and so names just those with a stored
  // score.
  const std::vector<Row> rows = RowsOf(board.value_or(""));
  Sheets::Open<ServiceSheet>("BoardSheet", [this, board, rows](SheetForm& form) {
    form.Note(board.value_or("All boards"));
    if (!board) {
      for (const auto& [id, scores] : best_) form.Label(id);
    }
    for (std::size_t i = 0; board && i < rows.size(); ++i) {
      form.Entry(rows[i].id, fmt::format("{}. {}", i + 1, rows[i].name), "", std::to_string(rows[i].score));
    }
  }).large = true;
}

void GamesService::ShowProfile() {
  const auto fill = [this](SheetForm& form) {
    // The switch shows the opposite of the field, which "games.profile_private" changes as well.
    form.Switch("PublicProfile", "Public profile", "Others see your scores", !profilePrivate_,
                [this](bool on) { profilePrivate_ = !on; });
  };
  Sheets::Open<ServiceSheet>("ProfileSheet", fill, &SimulatedPhone::InterruptGame);
}

// The failure switches are not written, and neither is being signed in: a loaded player_ still has
// to go through Authenticate.
void GamesService::Save() const {
  WriteStateFile(StateFile(kService), nlohmann::json{{"player", player_}, {"best", best_}}.dump(1));
}

}  // namespace fk
