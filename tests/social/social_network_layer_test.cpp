/*
 * Drives the Facebook layer through its static calls and checks what its callbacks report. The
 * fixture starts the phone and the layer; its helpers then begin a request, step the engine and
 * return whatever the callback left behind. Logging in goes through a sheet that has to be tapped,
 * and the friends test needs that log-in first. The share test also watches the time scale, which
 * is 0 while a sheet covers the game. The last test parses a dictionary directly and needs neither
 * phone nor engine.
 */
#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "platform/start_phone.h"
#include "social/facebook.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk {
namespace {

using qrvPlugin::Facebook::FBUserInfo;
using qrvPlugin::Facebook::FriendsPage;
using Layer = qrvPlugin::Native::FacebookAndroidIOS;

// The layer over the stand-in for the social network's library, whose sheets are answered as a player would.
class SocialNetworkLayer : public EngineTest {
 public:
  SocialNetworkLayer() {
    StartPhone(PhoneUser::Script);
    Layer::Initialize();
    Step(2);
  }

  // Logs in through the sheet that offers the test players, and gives what the layer reported.
  std::optional<bool> LogIn(std::string_view choice) {
    // Empty until the callback runs, so a refusal (false) differs from an answer that never came.
    // The callback writes to this local by reference, so it has to run within the steps below.
    std::optional<bool> reported;
    Layer::Login({"public_profile"}, [&reported](bool loggedIn) { reported = loggedIn; });
    Step();
    TapOnSheet(*this, choice);
    Step(3);
    return reported;
  }

  // The result is empty both when no callback came and when it came without a page. The token is a
  // cursor from an earlier page, or "" for the start; nextPage tells whether to go on from it or
  // back.
  std::optional<FriendsPage> Friends(std::string token, bool nextPage) {
    std::optional<FriendsPage> page;
    Layer::GetFriends(7, [&page](const std::optional<FriendsPage>& answer) { page = answer; }, token, nextPage);
    Step(3);
    return page;
  }

  // A friend without a name becomes "?", so the list keeps one entry per friend and its size and
  // positions still match the page.
  static std::vector<std::string> Names(const FriendsPage& page) {
    std::vector<std::string> names;
    for (const FBUserInfo& person : page.friends) names.push_back(person.name.value_or("?"));
    return names;
  }
};

TEST_F(SocialNetworkLayer, LoggedOutItAsksNothingAndLogsEachRefusal) {
  bool friendsAnswered = false;
  // True only if the callback ran and brought no page. No step follows, so it must run inside the
  // call.
  Layer::GetFriends(7, [&](const std::optional<FriendsPage>& page) { friendsAnswered = !page; }, "", true);
  EXPECT_TRUE(friendsAnswered) << "at once, with nothing";
  std::optional<bool> loggedOut;
  Layer::Logout([&](bool ended) { loggedOut = ended; });
  EXPECT_EQ(loggedOut, false);

  EXPECT_EQ(LogIn("Cancel"), false);
  EXPECT_EQ(LogIn("Fail"), false);
  EXPECT_FALSE(Layer::IsLoggedIn());
  // The two literals join into one string: the log puts nothing between entries. Cancelling and
  // failing leave the same text, and the refused friends and logout calls above leave none.
  EXPECT_EQ(Layer::ErrorLog(),
            "Not Loged In with reading permissions or user canceled login"
            "Not Loged In with reading permissions or user canceled login");
  Layer::ClearErrorLog();
  EXPECT_EQ(Layer::ErrorLog(), "");
}

TEST_F(SocialNetworkLayer, ReadsThePlayerAndPagesThroughFriendsByTheirCursors) {
  ASSERT_EQ(LogIn("Test player A"), true);
  std::shared_ptr<FBUserInfo> player;
  Layer::GetUserInfo([&](const std::shared_ptr<FBUserInfo>& profile) { player = profile; });
  Step(3);
  ASSERT_TRUE(player);
  EXPECT_EQ(player->name, "Test player A");
  EXPECT_TRUE(player->HasValidPicture());

  const std::optional<FriendsPage> first = Friends("", true);
  ASSERT_TRUE(first);
  EXPECT_EQ(Names(*first).size(), 7u);
  EXPECT_EQ(Names(*first).front(), "Sample friend 01");
  EXPECT_TRUE(first->friends.at(2).HasEmptyPicture());
  EXPECT_EQ(first->paging.previous, "");
  ASSERT_NE(first->paging.next, "");

  // With seven friends to a page, the first holds 01 to 07 and this one starts at 08. Its "before"
  // cursor with nextPage false leads back to the first page.
  const std::optional<FriendsPage> second = Friends(first->paging.after, true);
  ASSERT_TRUE(second);
  EXPECT_EQ(Names(*second).front(), "Sample friend 08");
  EXPECT_NE(second->paging.previous, "");
  const std::optional<FriendsPage> back = Friends(second->paging.before, false);
  ASSERT_TRUE(back);
  EXPECT_EQ(Names(*back), Names(*first));

  std::optional<bool> loggedOut;
  Layer::Logout([&](bool ended) { loggedOut = ended; });
  EXPECT_EQ(loggedOut, true);
  EXPECT_FALSE(Layer::IsLoggedIn());
}

TEST_F(SocialNetworkLayer, ASharePausesTheGameLogsInFirstAndSucceedsOnlyWhenConfirmed) {
  // The taps answer the sheets in the order they open, with one step before each so that the sheet
  // is there.
  const auto share = [this](std::vector<std::string_view> taps) {
    std::optional<bool> shared;
    Layer::LoginAndShareFeed({"public_profile"}, {.link = "https://example.invalid/share", .name = "Victory!"},
                             [&shared](bool posted) { shared = posted; });
    for (const std::string_view tap : taps) {
      Step();
      EXPECT_EQ(Time::scale(), 0) << "while " << OpenSheetName() << " covers the game";
      TapOnSheet(*this, tap);
    }
    Step(3);
    EXPECT_EQ(Time::scale(), 1);
    return shared;
  };
  EXPECT_EQ(share({"Cancel"}), false) << "the log-in was cancelled";
  EXPECT_EQ(share({"Test player A", "Cancel"}), false);
  // No log-in tap is needed here: the log-in of the case before outlives its cancelled share.
  EXPECT_EQ(share({"Share (test)"}), true);

  std::optional<bool> posted;
  Layer::LoginAndPostImage({}, "png", [&](bool done) { posted = done; });
  Step(3);
  EXPECT_EQ(posted, false) << "no image is ever sent";
}

// A member of the wrong type counts as absent and does not spoil its neighbours: the number 5
// gives no name, the text "2" leaves the time zone at 0, and a text where the picture's data
// should be gives an empty picture. A null document gives a person without an id.
TEST(SocialNetworkPerson, ReadsOnlyMembersOfTheirOwnType) {
  const FBUserInfo person = Layer::GetFacebookUserFromDictionary(nlohmann::json::parse(
      R"({"id":"7","name":5,"timezone":"2","verified":true,"age_range":{"min":18},"picture":{"data":"x"}})"));
  EXPECT_EQ(person.id, "7");
  EXPECT_EQ(person.name, std::nullopt);
  EXPECT_EQ(person.timezone, 0);
  EXPECT_TRUE(person.verified);
  EXPECT_EQ(person.age_range.min, 18);
  EXPECT_TRUE(person.HasEmptyPicture());
  EXPECT_FALSE(Layer::GetFacebookUserFromDictionary(nlohmann::json()).id);
}

}  // namespace
}  // namespace fk
