/*
 * Drives the running game through its account screen with scripts of taps, waits and expectations,
 * then checks the saved user info, the backend's copy and the drawn layout. The fixture leaves the
 * game on that screen before a test body starts, so the scripts need no way there of their own. A
 * step that cannot be done makes Play throw, which is how a script fails its test. The layout
 * tests run "look" and pick rectangles out of its answer by the end of an object's name.
 */
#include <fmt/format.h>

#include "dialogs/dialogs_manager.h"
#include "engine/json.h"
#include "engine/scene.h"
#include "engine/text.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "social/leaderboard_entry.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/text_2d.h"
#include "ui/translation_loader.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

class AccountScreen : public GameTest {
 public:
  // Waits for the Rename button as well as the screen, so that a test can tap at once.
  AccountScreen() {
    LaunchAsPlayer();
    Play("tap Portrait\nwait screen accountInfo\nwait Rename");
  }

  // Read afresh at each call, so that a value kept from before a sign-out can be compared with the
  // one after. A missing id reads as empty.
  static std::string AccountId() { return AllPersistentInfo::instance().userInfo->deviceId.value_or(""); }

  // Needs a player who is not signed in. The same test player is picked each time, so a later
  // sign-in meets the account that an earlier one left with it.
  void SignInToGames() { Play("tap SignInGooglePlay\nwait 1\ntap \"Test player A\"\nwait SignOut\nwait 2"); }

  // Needs a signed-in player, and ends on the title screen: a test that goes on from here must
  // first find its way back.
  void SignOut() {
    Play(R"(tap SignOut
            tap DialogAction
            wait "Signed out"
            tap DialogCancel
            wait screen title
            wait 2)");
  }
};

TEST_F(AccountScreen, ShowsTheStartOfTheAccountIdButNotTheWholeOfIt) {
  const std::string id = AccountId();
  // With eight characters or fewer, the shortened form would hold the whole id and the script
  // below would contradict itself.
  ASSERT_GT(id.size(), 8u);
  // For the id "0123456789ab" this expects "01234567..." and expects the full twelve characters to
  // be absent.
  const std::string shown = fmt::format("expect \"{}...\"\nexpect not \"{}\"", id.substr(0, 8), id);
  Play(shown);
  // The about dialog says the same.
  DialogsManager::instance().ShowDialogAbout();
  Play("wait WebSite\nexpect \"Player ID:\"\n" + shown);
}

TEST_F(AccountScreen, ACancelledSignInSaysSoAndASecondTryShowsTheBoards) {
  // That SignOut is still missing after the message shows that the cancelled try signed nobody in.
  Play(R"(expect ExperienceBoard/BoardSignIn
          tap SignInGooglePlay
          tap "Cancel"
          wait "We could not sign you in. Please try again."
          tap DialogCancel
          expect not SignOut)");
  SignInToGames();
  // The wait for "#1" to go comes before the way back: otherwise the last wait could be met by the
  // first page, still on the screen.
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
  // Each fault is switched on before the toggle that reads the board, and off before the step that
  // should recover. The private profile is cleared after the tap on MakePublic, and the button
  // must then go after Escape, with no further tap on the board.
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
  // Walks three pages: the first must offer no way back and the last no way on.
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
  // Typing adds to the name already in the field, so only the end of the result is compared.
  Play("tap Rename\nwait 1\ntype $c$ Ann\nkey Enter\nwait 2");
  const std::string name = AllPersistentInfo::instance().userInfo->displayName();
  EXPECT_TRUE(name.ends_with("$c$ Ann")) << name;
  Relaunch();
  EXPECT_EQ(AllPersistentInfo::instance().userInfo->displayName(), name);
}

// The player's own name, not a monster's.
TEST_F(AccountScreen, TheRenameAsksForThePlayersNameInEveryLanguage) {
  for (const SupportedLanguage& language : TranslationLoader::supportedLanguages) {
    TranslationLoader::SetTranslation(language.code, false);
    const std::string title = Translate("ACCOUNT_RENAME_TITLE"), prompt = Translate("ACCOUNT_RENAME_MSG");
    // Were the two titles alike in some language, the script below could not tell which of them
    // the dialog shows.
    EXPECT_NE(title, Translate("DIALOG_ENTER_NAME_TITLE")) << language.code;
    EXPECT_NE(prompt, Translate("DIALOG_ENTER_NAME_MSG")) << language.code;
    // Escape leaves the dialog without a new name, so the next language finds the Rename button
    // again.
    Play(fmt::format("tap Rename\n wait 1\n expect \"{}\"\n expect \"{}\"\n expect not \"{}\"\n key Escape\n wait 1",
                     title, prompt, Translate("DIALOG_ENTER_NAME_TITLE")));
  }
}

TEST_F(AccountScreen, ALongNameIsCutToTheGamesLimitAndTheBackendKeepsIt) {
  Play(fmt::format("tap Rename\nwait 1\ntype {}\nkey Enter\nwait 2", std::string(60, 'n')));
  const std::string name = AllPersistentInfo::instance().userInfo->displayName();
  // The limit holds for the whole name: if 12 characters were there already, 38 of the 60 typed
  // would fit.
  EXPECT_EQ(name.size(), 50u);
  EXPECT_TRUE(name.ends_with("nnnn")) << name;
  const Json account = Json::parse(backend().AccountJson(AccountId()).value());
  EXPECT_EQ(account["info"]["displayName"], name);
}

// The profile shows a name that is a little too long a little smaller, and the longest name the game takes, of the
// widest letters, at readable size with its end given way to "...", clear of the rename button, in the languages with
// the longest texts. The name itself is kept whole.
TEST_F(AccountScreen, ALongNameKeepsAReadableSizeAndEndsInAnEllipsis) {
  constexpr float kLeastScale = 0.8f;
  // The three names to be cropped are exactly 50 letters long, the most the game keeps. The
  // Russian one takes 100 bytes in UTF-8, so it also shows that the limit counts letters, not
  // bytes.
  const struct {
    const char* language;
    std::string name;
    bool cropped;
  } kNames[] = {
      {"EN", "Savage Ringleader", false},
      {"EN", "Sir Reginald Trunkington the Third of Vilnius Town", true},
      {"DE", std::string(50, 'W'), true},
      {"RU", ReplaceAll(std::string(50, '#'), "#", "Ш"), true},
  };
  Play("resize 1280 720\nwait 0.5");
  // Found once and used in every round, so the label must outlive the changes of language and
  // name.
  Text2D& label = *FindObject("Profile/Card/PlayerName")->Get<Text2D>();
  for (const auto& [language, name, cropped] : kNames) {
    AllPersistentInfo::instance().language = language;
    TranslationLoader::SetTranslation(language, true);
    std::string clear;
    // Sixty is more than the 50 letters a name can have, so the field is empty whatever the last
    // round left in it.
    for (int key = 0; key < 60; ++key) clear += "key Backspace\n";
    Play(fmt::format("tap Rename\nwait 1\n{}type {}\nkey Enter\nwait 2", clear, name));
    ASSERT_EQ(AllPersistentInfo::instance().userInfo->displayName(), name);

    const std::string shown = label.text();
    const std::string where = fmt::format("{} '{}'", language, shown);
    if (cropped) {
      ASSERT_TRUE(shown.ends_with("...")) << where;
      // Without its three dots, the shown text must be a beginning of the name.
      EXPECT_TRUE(name.starts_with(shown.substr(0, shown.size() - 3))) << where;
      // Dots alone would pass the two checks above.
      EXPECT_GT(shown.size(), 3u) << where;
    } else {
      EXPECT_EQ(shown, name) << where;
    }
    // The label may shrink to four fifths of its normal scale: at a scale of 1, anything from
    // 0.799 passes, the last thousandth being for rounding.
    EXPECT_GE(label.internalScaleFactor(), kLeastScale * label.scaleFactor() - 0.001f) << where;
    EXPECT_LE(label.MeasureStringWidth(), label.frame().width + 0.001f) << where;

    const Driver::Answer look = Play("look");
    std::optional<int> nameRight, renameLeft;
    for (const auto& seen : look["texts"]) {
      const auto rect = seen["rect"].get<std::array<int, 4>>();
      // A rectangle is left, top, width and height: {100, 20, 300, 40} ends at 400.
      if (seen["name"].get<std::string>().ends_with("/PlayerName")) nameRight = rect[0] + rect[2];
    }
    for (const auto& seen : look["touchables"]) {
      if (seen["name"].get<std::string>().ends_with("/Rename")) renameLeft = seen["rect"][0].get<int>();
    }
    // Either stays empty if "look" lists no such object, and must not be read then.
    ASSERT_TRUE(nameRight && renameLeft) << where;
    EXPECT_LE(*nameRight, *renameLeft) << where;
  }
}

TEST_F(AccountScreen, ABoughtBoostShowsUntilItRunsOut) {
  // The clock is moved ahead, so the boost runs out without a real wait.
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

// A name with markup is drawn as written. On the profile it stays clear of the rename button, and in the board's own
// row it is cropped clear of the score, in the panel.
TEST_F(AccountScreen, ANameWithMarkupIsMeasuredAsItIsDrawn) {
  Play("resize 1280 720\ntap Rename\nwait 1\ntype <img>Icons/heal</img><img>Icons/heal</img>\nkey Enter\nwait 2");
  const auto rectOf = [](const Driver::Answer& seen) { return seen["rect"].get<std::array<int, 4>>(); };
  std::optional<std::array<int, 4>> profileName, rename;
  int croppedRows = 0;
  const Driver::Answer look = Play("look");
  for (const auto& seen : look["texts"]) {
    const std::string name = seen["name"];
    const std::string text = seen.value("text", "");
    if (name.ends_with("/PlayerName")) profileName = rectOf(seen);
    // Only the player's own name holds markup, which tells the player's row from the others.
    if (name.ends_with("LeaderboardEntry/Name") && text.find("<img>") != std::string::npos) {
      EXPECT_TRUE(text.ends_with("...")) << text;
      ++croppedRows;
    }
  }
  for (const auto& seen : look["touchables"]) {
    if (seen["name"].get<std::string>().ends_with("/Rename")) rename = rectOf(seen);
  }
  ASSERT_TRUE(profileName && rename);
  EXPECT_LE((*profileName)[0] + (*profileName)[2], (*rename)[0]);
  // The count also catches a look that finds no such row, where the check in the loop would never
  // run.
  EXPECT_EQ(croppedRows, 2) << "the own rows of both boards";

  // A friend's name is shrunk into its row instead, which it can only be if it is measured as it is drawn.
  Play("tap FriendsLogIn\ntap \"Test player A\"\nwait \"Sample friend 01\"");
  SceneObject* friendRow = FindObject("Friends/Rows/FriendEntry");
  ASSERT_TRUE(friendRow);
  Text2D& friendName = *friendRow->Get<LeaderboardEntry>()->userName;
  friendName.SetText(AllPersistentInfo::instance().userInfo->displayName());
  // Gives the label time to fit its new text before it is measured.
  Play("wait 0.1");
  EXPECT_LE(friendName.MeasureStringWidth(), friendName.frame().width + 0.001f);
  // Strictly smaller, as a name that fitted at full size would prove nothing about the shrinking.
  EXPECT_LT(friendName.internalScaleFactor(), friendName.scaleFactor());
}

// The boost drinks open to the left of their slot, which on narrow screens lies nearer the left side than the list is
// wide: the list must stay whole on the screen and clear of the slot, which is brought in front of it.
TEST_F(AccountScreen, TheBoostDrinksStayWholeOnScreensOfAnyShape) {
  // The other account has to be led to the screen again.
  Play("account advanced\ntap Portrait\nwait screen accountInfo\nwait Rename");
  // Width to height is about 1.78, 1.33 and 2.33.
  for (const auto [width, height] : {std::array{1280, 720}, {1024, 768}, {2520, 1080}}) {
    const std::string size = fmt::format("{}x{}", width, height);
    // Slots count from 0, so PopupSlot_5 is the sixth and last.
    Play(fmt::format("resize {} {}\nwait 0.5\ntap BoostSlot\nwait PopupSlot_5\nwait 1", width, height));
    std::vector<std::array<int, 4>> slots;
    std::optional<std::array<int, 4>> boostSlot;
    const Driver::Answer look = Play("look");
    for (const auto& touchable : look["touchables"]) {
      const std::string name = touchable["name"];
      const auto rect = touchable["rect"].get<std::array<int, 4>>();
      if (name.ends_with("/BoostSlot")) boostSlot = rect;
      // The Info button inside a slot has the slot's name in its path and would be counted as a
      // further drink.
      if (name.find("PopupSlot_") != std::string::npos && !name.ends_with("/Info")) slots.push_back(rect);
    }
    ASSERT_EQ(slots.size(), 6u) << size;
    ASSERT_TRUE(boostSlot) << size;
    for (const auto& [left, top, slotWidth, slotHeight] : slots) {
      EXPECT_GE(left, 0) << size;
      EXPECT_LE(left + slotWidth, width) << size;
      EXPECT_EQ(slotWidth, slots.front()[2]) << size << ": a slot is cut";
      // A drink must end left of the slot or above it; touching is allowed. With the slot at left
      // 600 and top 500, a drink from 450 to 600 passes at any height, one from 520 to 670 only if
      // it ends by 500.
      const bool apart = left + slotWidth <= (*boostSlot)[0] || top + slotHeight <= (*boostSlot)[1];
      EXPECT_TRUE(apart) << size << ": a drink lies under the boost slot";
    }
    // The arrow beside the slot points at the list only where the list stands beside it.
    const bool besideTheSlot = slots.front()[1] + slots.front()[3] > (*boostSlot)[1];
    // With the slot's top at 500, drinks that end at 580 stand beside it and need the arrow;
    // drinks that end at 480 stand above it and must not have it.
    Play(besideTheSlot ? "expect BoostSlot/PopupArrow" : "expect not BoostSlot/PopupArrow");
    // Closes the list, so that the tap in the next round opens it again.
    Play("tap BoostSlot\nwait not PopupSlot_0");
  }
}

TEST_F(AccountScreen, SigningOutStartsAnewAndSigningInAgainRestoresTheAccount) {
  const std::string first = AccountId();
  // Ties the first account to the test player; the offer to restore it further down rests on this.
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
  // Turning the offer down keeps the account in use.
  EXPECT_EQ(AccountId(), second);

  Play(R"(tap SignInGooglePlay
          tap "Test player A"
          wait "Restore"
          tap "Restore"
          wait 5)");
  EXPECT_EQ(AccountId(), first);
  // The restored id must have been saved, not only held in memory.
  Relaunch();
  EXPECT_EQ(AccountId(), first);
}

TEST_F(AccountScreen, AnIdlePlayerIsRemindedAndTheReminderOpensTheGame) {
  Play("pause");
  // Right after the pause there is no reminder to open yet, so the step fails; once the clock has
  // moved on, the same step must work.
  EXPECT_ANY_THROW(Play("phone notification.open first"));
  Play("clock +700000\nphone notification.open first");
}

}  // namespace
}  // namespace fk
