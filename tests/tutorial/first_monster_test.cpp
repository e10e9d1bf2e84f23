/*
 * Plays a new player's choice of a first monster through the driver's commands, then checks the
 * store, the saved preferences and the opponent that results. The fixtures launch the game without
 * an account of their own making, so each test goes through the real creation on the embedded
 * backend. Faults are staged by changing the starter ids, by holding a request or by giving the
 * account a monster beforehand. The last test needs no engine and checks the rule for names alone.
 */
#include <algorithm>

#include <nlohmann/json.hpp>

#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "engine/clock.h"
#include "engine/preferences.h"
#include "engine/scene.h"
#include "platform/phone_switches.h"
#include "records/monster.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/encryption_plugin.h"
#include "tests/support/game_test.h"
#include "tutorial/tutorial_select_monster_screen_actions.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// A new player on the title screen, who has accepted the terms.
class FirstMonster : public GameTest {
 public:
  void SetUp() override {
    Launch();
    // Waits until the button is gone, so that a test's first tap is not aimed at the terms.
    Play("wait \"Accept\"\ntap \"Accept\"\nwait not \"Accept\"");
  }

  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static TutorialSelectMonsterScreenActions& screen() {
    return *FindComponent<TutorialSelectMonsterScreenActions>(Inactive::Include);
  }
  void ExpectFirstOpponent(const char* starter, int opponent) {
    // The starter's name fills both {0} places: the wait for it and the tap on it.
    Play(fmt::format("tap Start\nwait {0}\ntap {0}\nwait \"OK\"\ntap \"OK\"\nwait screen fight", starter));
    EXPECT_EQ(store().chosenEnemyMonster->monsterId(), opponent);
    EXPECT_EQ(store().chosenEnemyMonster->level(), 1);
    EXPECT_EQ(store().fightType, FightType::RandomPlayer);
  }
  // What a crash would leave.
  static nlohmann::json Saved() {
    // Reads the stored text rather than the store in memory, so it shows what has really been
    // written.
    return nlohmann::json::parse(EncryptionPlugin::Decrypt(Preferences::GetString("prefs")));
  }
};

TEST_F(FirstMonster, AnyStarterInTheCatalogueIsShownAndOneMissingFromItHidesTheScreen) {
  // The highest id in the catalogue stands for a starter that is not one of the usual three.
  const int highest =
      (*std::ranges::max_element(store().allMonsters_list, {}, [](const auto& monster) { return monster->id; }))->id;
  const int shown = store().defaultMonster2Id;
  // No monster has the id 0, so the middle starter cannot be shown, and the first one must be
  // hidden with it.
  store().defaultMonster2Id = 0;
  Play("tap Start\nwait 1\nexpect not Starter1");
  // Finding the line also marks the error as expected; without this check it would fail the test.
  EXPECT_TRUE(Logged(fmt::format("TutorialSelectMonsterOnEnter. Wrong ids: {}; 0; {}", store().defaultMonster1Id,
                                 store().defaultMonster3Id)));

  // The screen can still be left.
  Play("key Escape\nwait Start");
  // The middle id is put back first, since one wrong id is enough to hide the whole screen.
  store().defaultMonster2Id = shown;
  store().defaultMonster3Id = highest;
  Play("tap Start\nwait Starter3");
  // Starters count from 0 here and from 1 in the driver's names, so index 2 is Starter3.
  EXPECT_EQ(screen().starters[2].name->text(), store().allMonsters.at(highest)->name);
  EXPECT_TRUE(screen().starters[2].visual);
}

// Until then the player's id is the only key to the account.
TEST_F(FirstMonster, TheNewAccountIsSavedAtOnceAndAgainWithItsMonster) {
  // The held request stops the creation between its two saves: the account exists, but its monster
  // is not confirmed. That makes the first save visible by itself.
  Play(R"(backend fault User/AddFirstUserOwnedMonster hold
          tap Start
          wait Starter1
          tap Starter1
          wait "OK"
          tap "OK"
          wait 2)");
  ASSERT_TRUE(store().userInfo->deviceId);
  EXPECT_EQ(Saved()["userInfo"]["deviceId"], *store().userInfo->deviceId);
  EXPECT_EQ(Saved()["userOwnedMonsters_list"].size(), 0u);

  // With the answer let through, the monster reaches the store and the second save must contain
  // it.
  Play("backend release");
  ASSERT_TRUE(StepUntil([] { return !store().userOwnedMonsters_list.empty(); }));
  EXPECT_EQ(Saved()["userOwnedMonsters_list"].size(), 1u);
}

// Trunkle's first opponent is Bo, everyone else's is Trunkle, at level 1 in a quick fight.
TEST_F(FirstMonster, TheFirstOpponentIsTrunkle) { ExpectFirstOpponent("Starter3", 1); }

// Monster 13 is Bo.
TEST_F(FirstMonster, ThePlayerWhoChoseTrunkleMeetsBo) { ExpectFirstOpponent("Starter1", 13); }

TEST_F(FirstMonster, AFailedCreationLetsThePlayerChooseAgain) {
  // The account has a monster that this game has not heard of, so the backend refuses a first one.
  BackendAPI& api = BackendAPI::instance();
  bool made = false;
  // These calls go straight to the backend, past the screen, so the account owns a monster before
  // the player picks one.
  api.GetUserData({.tosTimestamp = WallClock::UtcNow().ticks}, [&](const std::shared_ptr<UserDataResponse>& account) {
    BackendCalls::instance().Callback_GetUserInfo_initial(*account);
    api.AddFirstUserOwnedMonster(store().defaultMonster3Id, "Elsewhere", [&] { made = true; });
  });
  ASSERT_TRUE(StepUntil([&] { return made; }));

  Play("tap Start\nwait Starter1\ntap Starter1\nwait \"OK\"\ntap \"OK\"\nwait 2");
  // The refused monster must not stay behind in the store.
  EXPECT_TRUE(store().userOwnedMonsters_list.empty());
  // Being asked for a name again shows that the screen accepts another choice after the refusal.
  screen().Select2Click();
  Play("wait \"What will you call it?\"");
}

// A new player whose phone speaks Russian.
class RussianFirstMonster : public GameTest {
 public:
  void SetUp() override {
    // The language is set before the launch, so the game meets it from its first start.
    PhoneSwitches::instance().Set("language", "ru");
    Launch();
  }
};

TEST_F(RussianFirstMonster, NamesTheStarterWithTheSheetsButtonWhateverItsCaption) {
  Play("wait DialogCancel\ntap DialogCancel\nwait not DialogCancel\ntap Start\nwait Starter1\ntap Starter1");
  // The button is tapped by its name, Positive, which does not change with the language as its
  // caption does.
  Play("wait Positive\nexpect \"ОК\"\nexpect Negative\ntap Positive\nwait screen fight");
  EXPECT_EQ(AllPersistentInfo::instance().userOwnedMonsters_list.size(), 1u);
}

TEST(FirstMonsterName, KeepsFiftyUtf16UnitsWithoutCuttingACharacterAndDropsABlankOrUnreadableName) {
  const std::string fortyNine(49, 'a');
  // The dragon U+1F409 takes two UTF-16 units: after 49 letters it would make 51, so it is dropped
  // whole and 49 remain. With ų, which takes one unit, the name reaches exactly 50 and the dragon
  // is dropped again. A control character anywhere empties the whole name, while spaces around a
  // real name are kept.
  const std::pair<std::string, std::string> kCases[] = {
      {std::string(60, 'x'), std::string(50, 'x')},
      {fortyNine + "\U0001F409", fortyNine},
      {fortyNine + "ų\U0001F409", fortyNine + "ų"},
      {"   ", ""},
      {"", ""},
      {" Sir Trunkle ", " Sir Trunkle "},
      {std::string(1, '\0'), ""},
      {"Sir\tTrunkle", ""},
      {"Trunkle\x7f", ""},
      {"\u0085Trunkle", ""},
      {"Ščiūtė", "Ščiūtė"},
  };
  // The typed text is printed on a failure, to tell which case it was.
  for (const auto& [typed, kept] : kCases) EXPECT_EQ(OwnedMonster::NameFromEntry(typed), kept) << typed;
}

}  // namespace
}  // namespace fk
