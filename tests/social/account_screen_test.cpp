#include <fmt/format.h>

#include "engine/json.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

class AccountScreen : public GameTest {
 public:
  AccountScreen() {
    LaunchAsPlayer();
    Play("tap Portrait\nwait screen accountInfo\nwait Rename");
  }

  static std::string AccountId() { return AllPersistentInfo::instance().userInfo->deviceId.value_or(""); }

  void SignInToGames() { Play("tap SignInGooglePlay\nwait 1\ntap \"Test player A\"\nwait SignOut\nwait 2"); }

  void SignOut() {
    Play(R"(tap SignOut
            tap DialogAction
            wait "Signed out"
            tap DialogCancel
            wait screen title
            wait 2)");
  }
};

TEST_F(AccountScreen, ACancelledSignInSaysSoAndASecondTryShowsTheBoards) {
  Play(R"(expect ExperienceBoard/BoardSignIn
          tap SignInGooglePlay
          tap "Cancel"
          wait "We could not sign you in. Please try again."
          tap DialogCancel
          expect not SignOut)");
  SignInToGames();
  Play(R"(expect not ExperienceBoard/BoardSignIn
          expect not VictoriesBoard/BoardSignIn
          tap ExperienceBoard/TopToggle
          wait 2
          expect "#1"
          tap ExperienceBoard/NextPage
          wait not "#1"
          wait 2
          tap ExperienceBoard/PreviousPage
          wait "#1")");
}

TEST_F(AccountScreen, ABoardRecoversFromRefusedReadsAndAPrivateProfile) {
  SignInToGames();
  Play(R"(phone games.reads_refused on
          tap ExperienceBoard/GlobalToggle
          wait ExperienceBoard/Retry
          phone games.reads_refused off
          tap ExperienceBoard/Retry
          wait 2
          expect not ExperienceBoard/Retry
          phone games.profile_private on
          tap VictoriesBoard/GlobalToggle
          wait VictoriesBoard/MakePublic
          tap VictoriesBoard/MakePublic
          wait 1
          phone games.profile_private off
          key Escape
          wait not VictoriesBoard/MakePublic)");
}

TEST_F(AccountScreen, PagesThroughFriends) {
  Play(R"(tap FriendsLogIn
          tap "Test player A"
          wait Friends/NextPage
          wait 1
          expect not Friends/PreviousPage
          tap Friends/NextPage
          wait "Sample friend 08"
          tap Friends/NextPage
          wait "Sample friend 16"
          expect Friends/PreviousPage
          expect not Friends/NextPage)");
}

TEST_F(AccountScreen, ANewNameIsShownAsTypedAndKept) {
  Play("tap Rename\nwait 1\ntype $c$ Ann\nkey Enter\nwait 2");
  const std::string name = AllPersistentInfo::instance().userInfo->displayName();
  EXPECT_TRUE(name.ends_with("$c$ Ann")) << name;
  Relaunch();
  EXPECT_EQ(AllPersistentInfo::instance().userInfo->displayName(), name);
}

TEST_F(AccountScreen, ALongNameIsCutToTheGamesLimitAndTheBackendKeepsIt) {
  Play(fmt::format("tap Rename\nwait 1\ntype {}\nkey Enter\nwait 2", std::string(60, 'n')));
  const std::string name = AllPersistentInfo::instance().userInfo->displayName();
  EXPECT_EQ(name.size(), 50u);
  EXPECT_TRUE(name.ends_with("nnnn")) << name;
  const Json account = Json::parse(backend().AccountJson(AccountId()).value());
  EXPECT_EQ(account["info"]["displayName"], name);
}

TEST_F(AccountScreen, ABoughtBoostShowsUntilItRunsOut) {
  Play(R"(expect not Portrait/Face/Boost
          tap BoostSlot
          wait PopupSlot_0
          tap PopupSlot_0
          wait DialogAction
          tap DialogAction
          wait Portrait/Face/Boost
          clock +1900
          wait not Portrait/Face/Boost)");
}

TEST_F(AccountScreen, SigningOutStartsAnewAndSigningInAgainRestoresTheAccount) {
  const std::string first = AccountId();
  SignInToGames();
  SignOut();
  EXPECT_NE(AccountId(), first);

  RestartEngine();
  PrepareGame({});
  LaunchAsPlayer();
  const std::string second = AccountId();
  ASSERT_NE(second, first);
  // By now the main screen offers the sign-in of its own accord.
  Play(R"(tap "Cancel"
          wait 1
          tap Portrait
          tap SignInGooglePlay
          tap "Test player A"
          wait "Restore"
          tap DialogCancel
          wait 2)");
  EXPECT_EQ(AccountId(), second);

  Play(R"(tap SignInGooglePlay
          tap "Test player A"
          wait "Restore"
          tap "Restore"
          wait 5)");
  EXPECT_EQ(AccountId(), first);
  Relaunch();
  EXPECT_EQ(AccountId(), first);
}

TEST_F(AccountScreen, AnIdlePlayerIsRemindedAndTheReminderOpensTheGame) {
  Play("pause");
  EXPECT_ANY_THROW(Play("phone notification.open first"));
  Play("clock +700000\nphone notification.open first");
}

}  // namespace
}  // namespace fk
