/*
 * Plays the part of a social network with test players and sample friends. Logging in and sharing
 * tell the game that it is covered, show a sheet, and end in Uncover, which shows the game again
 * and passes the result on. Get builds a profile, with a page of friends if asked, from constants
 * and the chosen player. Answers go through AnswerLater with the delay set by a switch. Init has
 * to come before a log-in or a share, since it stores the callback that both use to hide the game.
 */
#include "platform/social_network.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include <fmt/format.h>

#include "engine/http.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "platform/phone_switches.h"
#include "platform/settings.h"
#include "platform/sheets/sheet.h"
#include "platform/state_file.h"
#include "platform/test_players.h"

namespace fk {
namespace {

using nlohmann::json;

constexpr char kService[] = "social";
constexpr int kFriendCount = 16;
constexpr int kFriendWithoutPicture = 3;
constexpr int kFriendWithBrokenPicture = 5;
constexpr int kFirstPlayerPicture = 100;
// The backend has none of this number.
constexpr int kBrokenPicture = 0;

// The number in "NAME(7)".
std::optional<int> Argument(std::string_view path, std::string_view name) {
  // The name includes its opening bracket: "friends.limit(" in "friends.limit(5)" leaves "5)",
  // which is read up to the closing bracket.
  const std::size_t at = path.find(name);
  if (at == std::string_view::npos) return std::nullopt;
  path.remove_prefix(at + name.size());
  return ParseNumber<int>(path.substr(0, path.find(')')));
}

}  // namespace

class SocialNetwork::ShareSheet : public Sheet {
 public:
  ShareSheet(Post post, OnResult answer)
      : Sheet("ShareSheet", "Local stand-in"), post_(std::move(post)), answer_(std::move(answer)) {}

  void Fill(SheetForm& form) override {
    constexpr std::size_t kLongestLink = 70;
    const std::string link = post_.link.value_or("");
    form.Label(post_.title);
    form.Label(post_.description);
    form.Note(link.size() > kLongestLink ? link.substr(0, kLongestLink) + "..." : link);
    form.Note("Nothing is published");
    // The network is looked at when the button is tapped, not when the sheet opens.
    form.Buttons({{"Share (test)", [this] { End({.error = Http::isNetworkOn() ? "" : "Offline"}); }},
                  {"Cancel", [this] { OnBack(); }},
                  {"Fail", [this] { End({.error = "Failed"}); }}});
  }
  void OnBack() override { End({.cancelled = true}); }

 private:
  void End(Result result) {
    Close();
    instance().Uncover(answer_, std::move(result));
  }

  Post post_;
  OnResult answer_;
};

SocialNetwork::SocialNetwork() {
  ReadStateFile(StateFile(kService), [this](std::string_view text) {
    // A number outside the list is pulled into range: too high becomes the last test player, below
    // -1 becomes logged out.
    player_ = std::clamp<int>(json::parse(text).at("player"), -1, kTestPlayers.size() - 1);
  });
  PhoneSwitches& switches = PhoneSwitches::instance();
  switches.AddFlag("social.init_fails", "The social network cannot start; read at launch", initFails_);
  switches.AddFlag("social.graph_fails", "Profiles and friends cannot be read", graphFails_);
  switches.AddFlag("social.no_friends", "The player has no friends who play", noFriends_);
  switches.AddFlag("social.pictures_fail", "Pictures cannot be downloaded", picturesFail_);
  switches.AddNumber("social.delay", "Seconds before the social network answers", answerDelay_, 0, 600);
}

SocialNetwork& SocialNetwork::instance() { return Singleton<SocialNetwork>(); }

void SocialNetwork::Init(std::function<void()> onComplete, std::function<void(bool)> onHideGame) {
  onHideGame_ = std::move(onHideGame);
  AnswerLater(*this, answerDelay_, [this, onComplete = std::move(onComplete)] {
    // The switch is read when the answer is due, not when Init is called. onComplete runs in
    // either case, so the caller has to ask isInitialized().
    initialized_ = !initFails_;
    onComplete();
  });
}

void SocialNetwork::LogInWithReadPermissions(const std::vector<std::string>&, OnResult answer) {
  // Refused before the game is told to hide, so there is no cover to lift and Uncover is not
  // needed.
  if (!initialized_ || !Http::isNetworkOn())
    return AnswerLater(*this, answerDelay_, [answer] { answer({.error = "Unavailable"}); });
  onHideGame_(false);
  ChooseTestPlayer("the social network", [this, answer](std::optional<int> index, bool cancelled) {
    if (index) SetPlayer(*index);
    // A choice or a cancellation carries no error; neither of them means that the log-in failed.
    Uncover(answer, {cancelled, index || cancelled ? "" : "Failed"});
  });
}

void SocialNetwork::Share(Post post, OnResult answer) {
  onHideGame_(false);
  Sheets::Open<ShareSheet>(std::move(post), std::move(answer));
}

void SocialNetwork::Uncover(const OnResult& answer, Result result) {
  // The game is shown at once, while the answer still waits for the delay.
  onHideGame_(true);
  AnswerLater(*this, answerDelay_, [answer, result = std::move(result)] { answer(result); });
}

void SocialNetwork::SetPlayer(int index) {
  player_ = index;
  // Logging out writes -1 in the same way, so it outlasts a restart too.
  WriteStateFile(StateFile(kService), json{{"player", player_}}.dump());
}

void SocialNetwork::Get(const std::string& path, std::function<void(const json&)> answer) {
  json body;
  // Decided at the time of the call. If any of these fails, the body stays null, and the caller
  // gets that null as its sign of failure.
  if (isLoggedIn() && !graphFails_ && Http::isNetworkOn()) {
    const TestPlayer& player = kTestPlayers[player_];
    body = Person(player.IdWith(kService), player.name(), kFirstPlayerPicture + player_);
    body["email"] = player.email();
    // Tests whether a limit was given, not its value: a limit of 0 still gets a page, of one
    // friend.
    if (Argument(path, "friends.limit(") && !noFriends_) body["friends"] = FriendsPage(path);
  }
  // Carried as text and parsed again when the answer is due; a null body goes as "null" and comes
  // back as null.
  AnswerLater(*this, answerDelay_, [answer = std::move(answer), text = body.dump()] { answer(json::parse(text)); });
}

json SocialNetwork::Person(const std::string& id, const std::string& name, std::optional<int> picture) const {
  json person{{"id", id},      {"name", name},      {"locale", "en_GB"},
              {"timezone", 0}, {"verified", false}, {"age_range", {{"min", 21}}}};
  // Without a number the member is left out altogether, unlike a broken picture, which has an
  // address that leads to nothing.
  if (picture) {
    const std::string url =
        fmt::format("{}/pictures/{}.png", Singleton<Settings>().backendHost, picturesFail_ ? kBrokenPicture : *picture);
    person["picture"]["data"] = {{"url", url}, {"width", 80}, {"height", 80}, {"is_silhouette", false}};
  }
  return person;
}

// A cursor is the number of a friend, from 1.
json SocialNetwork::FriendsPage(const std::string& path) const {
  const int limit = std::clamp(Argument(path, "friends.limit(").value_or(1), 1, kFriendCount);
  // With a limit of 5, after 5 gives friends 6 to 10. After the last friend, 16, first becomes 17
  // and the page is empty.
  int first = std::clamp(Argument(path, ".after(").value_or(0), 0, kFriendCount) + 1;
  // Overrides the cursor above. With a limit of 5, before 6 gives friends 1 to 5; before 3 is
  // raised to 6, so that the page stays full and does not start below 1.
  if (const std::optional<int> before = Argument(path, ".before("))
    first = std::clamp(*before, limit + 1, kFriendCount + 1) - limit;
  const int last = std::min(first + limit - 1, kFriendCount);

  // An explicit array, so that an empty page has an empty list and not null.
  json page{{"data", json::array()}};
  for (int number = first; number <= last; ++number) {
    std::optional<int> picture = number == kFriendWithBrokenPicture ? kBrokenPicture : number;
    if (number == kFriendWithoutPicture) picture.reset();
    page["data"].push_back(
        Person(fmt::format("friend-{}", number), fmt::format("Sample friend {:02}", number), picture));
  }
  page["paging"]["cursors"] = {{"before", std::to_string(first)}, {"after", std::to_string(last)}};
  // These texts only mark that there is more on that side; the page is chosen by the cursors.
  if (first > 1) page["paging"]["previous"] = "previous";
  if (last < kFriendCount) page["paging"]["next"] = "next";
  return page;
}

}  // namespace fk
