/*
 * Drives the whole game shell: the screen state machine, the loading overlay, dialogs, scenes,
 * holiday decorations and the top bars. Tests post a request in stateMessage or press keys and
 * buttons, step some frames and read the name of the state reached. User data status, server
 * faults and the clock are set beforehand to make requests wait or seasons begin. Menu objects
 * live in the menu scene, so they are gone while the fight scene is loaded.
 */
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_currency_actions.h"
#include "core/top_row_actions.h"
#include "dialogs/dialogs_manager.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/preferences.h"
#include "engine/render/sprite_renderer.h"
#include "engine/singleton.h"
#include "records/owned_monster.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "screens/manage_monster_abilities_screen_actions.h"
#include "screens/manage_monster_screen_actions.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "ui/new_discovered_item_animator_handler.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using enum TStateMessage;
using Status = AllPersistentInfo::UserDataStatus;

class Shell : public GameTest {
 protected:
  static GlobalGameStateManager& screens() { return GlobalGameStateManager::instance(); }
  // Dereferences the current linker, so it must not be called in the fight scene, where there is
  // none. The reference holds only until the next scene change.
  static MenuScreenToSceneObjectLinker& registry() { return *MenuScreenToSceneObjectLinker::instance(); }
  static LoadingScreenManager& overlay() { return LoadingScreenManager::instance(); }
  static AllPersistentInfo& store() { return AllPersistentInfo::instance(); }
  static std::string state() { return screens().stateMachine.State()->Name; }

  void OpenMainScreen() {
    LaunchAsPlayer();
    DialogsManager::instance().HideAllDialogs();
  }
  // Returns the state after five frames, whether or not the request was granted. A refused or
  // waiting request therefore shows as the old state's name.
  std::string Request(TStateMessage request) {
    screens().stateMessage = request;
    Step(5);
    return state();
  }
  std::string Back() {
    TapKey(Key::Escape);
    Step(2);
    return state();
  }
  // Move takes a difference from the current time, so tests can also go back to an earlier date.
  // Setting the state directly makes the title screen run its entry work for the new date without
  // a request.
  void EnterTitleOn(DateTime date) {
    Singleton<Clock>().Move(date - WallClock::UtcNow());
    screens().stateMachine.SetState(MenuStates::i().title);
    Step(2);
  }
};

TEST_F(Shell, TheBackKeyClosesADialogThenLeavesScreensThenQuits) {
  OpenMainScreen();
  DialogsManager::instance().ShowDialogAbout();
  // An open dialog takes the key first, so the screen below stays. Only the next press leaves it,
  // and the one on the title quits.
  EXPECT_EQ(Back(), "mainScreenState");
  EXPECT_EQ(Back(), "titleScreenState");
  EXPECT_FALSE(Application::isQuitting());
  TapKey(Key::Escape);
  EXPECT_TRUE(Application::isQuitting());
}

TEST_F(Shell, EveryButtonOfTheMainScreenLeadsToItsScreenAndBack) {
  OpenMainScreen();
  const std::pair<std::string, const char*> kWays[] = {
      {"Challenges", "challengesScreenState"}, {"Encyclopaedia", "vadaruzuzivaScreenState"},
      {"Crafting", "craftingScreenState"},     {"Inventory", "inventoryScreenState"},
      {"Portrait", "accountInfoScreenState"},  {"Manage", "manageMonsterScreenState"},
      {"Fight", "fightTypeSelectScreenState"}};
  for (const auto& [button, screen] : kWays) {
    Play("wait 1\ntap " + button + "\nwait 0.1");
    EXPECT_EQ(state(), screen);
    // A dialog left open on the new screen would take the back key, and the screen would not be
    // left.
    DialogsManager::instance().HideAllDialogs();
    EXPECT_EQ(Back(), "mainScreenState") << button;
  }
}

TEST_F(Shell, ARequestWaitsForTheDataItNeeds) {
  OpenMainScreen();
  Request(ShowTitleScreen);
  AllPersistentInfo::SetUserDataStatus(Status::MayBeOutdated);
  // Data that may be outdated is not good enough for this screen, though it is enough for the main
  // screen further down.
  EXPECT_EQ(Request(ShowTutorialSelectMonsterScreen), "titleScreenState");
  AllPersistentInfo::SetUserDataStatus(Status::NotAvailable);
  EXPECT_EQ(Request(ShowMainScreen), "titleScreenState");
  AllPersistentInfo::SetUserDataStatus(Status::MayBeOutdated);
  // No new request is made here. The one refused above is still pending and is granted a frame
  // after the data becomes available.
  Step();
  EXPECT_EQ(state(), "mainScreenState");

  EXPECT_EQ(Request(ReloadingData), "reloadingData");
  EXPECT_EQ(Request(ShowMainScreen), "reloadingData");
  // While data is reloading the back key has no effect, and a request for the main screen does not
  // get through; a request for the title does.
  EXPECT_EQ(Back(), "reloadingData");
  EXPECT_EQ(Request(ShowTitleScreen), "titleScreenState");
}

TEST_F(Shell, TheMonsterScreenGoesBackToWhereItWasOpenedFrom) {
  OpenMainScreen();
  auto& monsterScreen = *registry().screenManageMonster->Get<ManageMonsterScreenActions>();
  // The screens read the monster from these fields when they open, so the fields must be filled
  // before the requests below.
  monsterScreen.monsterId = store().userOwnedMonsters_list[0]->monsterId();
  monsterScreen.isOwnedMonster = true;
  auto& abilityScreen = *registry().screenManageMonsterAbilities->Get<ManageMonsterAbilitiesScreenActions>();
  abilityScreen.monsterId = monsterScreen.monsterId;
  abilityScreen.currentAbilitySlot = 1;
  const std::pair<TStateMessage, const char*> kWay[] = {
      {ShowVadaruzuzivaScreen, "vadaruzuzivaScreenState"},
      {ShowManageMonsterScreen, "manageMonsterScreenState"},
      {ShowManageMonsterAbilitiesScreen, "manageMonsterAbilitiesScreenState"}};
  for (const auto& [request, screen] : kWay) {
    EXPECT_EQ(Request(request), screen);
  }
  // Each press goes back one step along the way taken, not straight to the main screen.
  EXPECT_EQ(Back(), "manageMonsterScreenState");
  EXPECT_EQ(Back(), "vadaruzuzivaScreenState");
}

TEST_F(Shell, StartWaitsBehindTheOverlayWhichTheBackKeyCancels) {
  // Holds the answer to this call back, so Start stays behind the overlay until the release
  // further down.
  backend().faults().Inject("GetGeneralData", server::Fault::Hold);
  Scenes::Load("MenuScene");
  Play("wait 1\ntap Start\nexpect LoadingText");
  EXPECT_EQ(Back(), "titleScreenState");
  EXPECT_FALSE(overlay().visible());
  // Cancelling also replaces the pending request. Otherwise the held answer could still carry the
  // player off the title later.
  EXPECT_EQ(screens().stateMessage, ShowTitleScreen);

  Play("tap Start\nbackend release\nwait 1");
  EXPECT_EQ(state(), "tutorialSelectMonsterState");
}

TEST_F(Shell, TheOverlayGivesWayToAnImportantDialogAndRunsItsActionOnce) {
  OpenMainScreen();
  int runs = 0;
  overlay().ShowLoadingScreen("Wait", [&runs] {
    // The action itself opens another overlay, whose own action would add 10. A final count of 1
    // shows that the first action ran once and the second not at all.
    overlay().ShowLoadingScreen("Again", [&runs] { runs += 10; });
    ++runs;
  });
  IDialog* dialog = DialogsManager::instance().ShowDialog({.onCancel = &CloseDialog, .isImportant = true});
  // The key must not leave the main screen while the important dialog stands before the overlay.
  EXPECT_EQ(Back(), "mainScreenState");
  Play("expect not LoadingText");
  DialogsManager::instance().HideDialog(dialog);
  // The overlay was only set aside for the dialog, so it returns once the dialog is hidden.
  Play("wait 0.1\nexpect LoadingText");

  overlay().HideLoadingScreen(false);
  overlay().HideLoadingScreen(false);
  EXPECT_EQ(runs, 1);
}

TEST_F(Shell, AFightHasItsOwnSceneAndTheMenuIsEnteredAfterIt) {
  OpenMainScreen();
  EXPECT_EQ(Request(ShowFightScreen), "fightScreenState");
  EXPECT_EQ(Scenes::activeName(), "FightScene");
  EXPECT_TRUE(Application::screenMaySleep());
  // The linker went away with the menu scene, so registry() may be used again only after the
  // return below.
  EXPECT_FALSE(MenuScreenToSceneObjectLinker::instance());

  EXPECT_EQ(Request(ShowMainScreen), "mainScreenState");
  EXPECT_TRUE(registry().screenMain->activeSelf());
  EXPECT_FALSE(Application::screenMaySleep());
  EXPECT_FALSE(overlay().visible());
}

TEST_F(Shell, AFightThatWaitedForDataDoesNotStartFromTheTitle) {
  OpenMainScreen();
  AllPersistentInfo::SetUserDataStatus(Status::MayBeOutdated);
  // The fight state is entered at once, but the overlay covers it while the data is not fresh.
  EXPECT_EQ(Request(ShowFightScreen), "fightScreenState");
  EXPECT_TRUE(overlay().visible());

  // Loading the data again must not start the waiting fight. The player ends up on the title, in
  // the menu scene and without an overlay.
  store().LoadInfo(true, false);
  StepSeconds(1);
  EXPECT_EQ(state(), "titleScreenState");
  EXPECT_EQ(Scenes::activeName(), "MenuScene");
  EXPECT_FALSE(overlay().visible());
}

TEST_F(Shell, AFightThatIsLeftWhileItsSceneLoadsIsNotSetUp) {
  OpenMainScreen();
  screens().stateMessage = ShowFightScreen;
  // One frame only, unlike the five of Request, so that the title is asked for while the fight
  // scene is still loading.
  Step();
  EXPECT_EQ(Request(ShowTitleScreen), "titleScreenState");
  EXPECT_EQ(Scenes::activeName(), "MenuScene");
  // No enemy was chosen, which shows that the setup of the abandoned fight did not run.
  EXPECT_EQ(store().chosenEnemyMonster, nullptr);
}

TEST_F(Shell, AHolidayBringsItsOverlayItsButtonAndOneCardASeason) {
  Launch();
  DialogsManager& dialogs = DialogsManager::instance();
  dialogs.HideAllDialogs();
  const auto overlayName = [] {
    const SceneObject& slot = *registry().screenHolidayOverlay;
    // Checked on every call, so an overlay left over from an earlier visit fails the test instead
    // of hiding behind child 0.
    EXPECT_LE(slot.childCount(), 1);
    return slot.childCount() ? slot.child(0).name : "";
  };

  EnterTitleOn(DateTime::Of(2031, 12, 20));
  EXPECT_EQ(overlayName(), "Snow");
  EXPECT_EQ(dialogs.activeDialogs().size(), 1u);
  // The key carries the year in which the season began and marks its card as shown.
  EXPECT_TRUE(Preferences::HasKey("Christmas2031"));
  dialogs.HideAllDialogs();

  EnterTitleOn(DateTime::Of(2032, 10, 20));
  EXPECT_EQ(overlayName(), "Bats");
  dialogs.HideAllDialogs();

  EnterTitleOn(DateTime::Of(2032, 1, 5));
  // 5 January 2032 still belongs to the Christmas of 2031, whose key is already set, so no card
  // opens by itself. The button still opens it.
  EXPECT_EQ(dialogs.activeDialogs().size(), 0u);
  Play("wait 1\ntap GreetingCard");
  EXPECT_EQ(dialogs.activeDialogs().size(), 1u);

  EnterTitleOn(DateTime::Of(2032, 7, 1));
  EXPECT_EQ(overlayName(), "");
  EXPECT_EQ(registry().screenTitle->FindDescendant("GreetingCard"), nullptr);
}

TEST_F(Shell, TheHolidayOverlayStepsAsideForTheCameraAndIsMadeAgainWithItsScene) {
  Singleton<Clock>().Move(DateTime::Of(2031, 12, 20) - WallClock::UtcNow());
  OpenMainScreen();
  // The linker is looked up on each call, because the trip to the fight scene replaces it together
  // with its slot.
  const auto slot = [] { return registry().screenHolidayOverlay; };
  const auto overlay = [&] { return slot()->childCount() ? Ref<SceneObject>(slot()->child(0)) : nullptr; };
  Request(ShowFightTypeSelectScreen);
  EXPECT_EQ(Request(ShowScannerScreen), "scannerScreenState");
  // Ref notices when its object is destroyed, which is what the check after the fight relies on.
  const Ref<SceneObject> snow = overlay();
  ASSERT_TRUE(snow);
  EXPECT_TRUE(slot()->activeSelf());

  EXPECT_EQ(Request(ShowCameraScreen), "cameraScreenState");
  EXPECT_FALSE(slot()->activeSelf());
  EXPECT_EQ(Request(ShowScannerScreen), "scannerScreenState");
  EXPECT_TRUE(slot()->activeSelf());
  // The camera only switches the slot off. The overlay under it is the same object when the slot
  // comes back.
  EXPECT_EQ(overlay().get(), snow.get());

  EXPECT_EQ(Request(ShowFightScreen), "fightScreenState");
  // Leaving the menu scene destroys the overlay, so a new one has to be made when the menu
  // returns.
  EXPECT_FALSE(snow);
  EXPECT_EQ(Request(ShowMainScreen), "mainScreenState");
  ASSERT_TRUE(overlay());
  EXPECT_EQ(overlay()->name, "Snow");
  EXPECT_TRUE(slot()->activeSelf());
}

using MenuRegistry = EngineTest;

TEST_F(MenuRegistry, TheNewestWinsWithAWarningAndItsRemovalLeavesNone) {
  int warnings = 0;
  const LogListener listener([&](LogLevel, std::string_view line) {
    // Each matching line adds 1 and others add 0, so unrelated log output does not disturb the
    // count.
    warnings += line.find("MenuScreenToSceneObjectLinker instance already exists") != std::string_view::npos;
  });
  auto& old = NewObject("OldMenu").Add<MenuScreenToSceneObjectLinker>();
  auto& fresh = NewObject("NewMenu").Add<MenuScreenToSceneObjectLinker>();
  Step();
  EXPECT_EQ(warnings, 1);
  EXPECT_EQ(MenuScreenToSceneObjectLinker::instance().get(), &fresh);

  old.object().Destroy();
  Step();
  EXPECT_FALSE(MenuScreenToSceneObjectLinker::instance());
  EXPECT_EQ(warnings, 1);
}

TEST_F(Shell, TheArrowsWrapRoundTheOwnedMonsters) {
  OpenMainScreen();
  for (const int id : {13, 14}) {
    const auto monster = OwnedMonster::GetRandomStatsOwnedMonster(id, 1, fmt::format("Number {}", id));
    // The map and the list must both get the monster: the list gives the order that the arrows
    // walk, and currentUserMonster is an index into it.
    store().userOwnedMonsters.Add(id, monster);
    store().userOwnedMonsters_list.push_back(monster);
  }
  Play("tap PreviousMonster\nexpect \"Number 14\"");
  // Going back from index 0 of three monsters wraps to 2, and going on from 2 wraps to 0.
  EXPECT_EQ(store().currentUserMonster, 2);
  Play("tap NextMonster");
  EXPECT_EQ(store().currentUserMonster, 0);
}

TEST_F(Shell, BadgesAreSetWhenTheRowIsShown) {
  OpenMainScreen();
  const TopRowActions& row = *registry().screenTopRow->Get<TopRowActions>();
  store().newDrinksDiscovered = {1};
  store().newMonstersDiscovered.clear();
  // Changing the store does not touch the badges. The row has to be left and shown again before
  // they are worked out anew.
  Request(ShowTitleScreen);
  Request(ShowMainScreen);
  EXPECT_TRUE(row.craftingAttn->object().activeSelf());
  EXPECT_FALSE(row.vadaruzuzivaAttn->object().activeSelf());
}

TEST_F(Shell, TheCurrencyBarFollowsTheStore) {
  OpenMainScreen();
  TopCurrencyActions& bar = *registry().screenTopCurrency->Get<TopCurrencyActions>();
  store().currency1.SetIntValue(123456);
  Play("expect \"123456\"");
  // The icon moves with the text: the wider the number, the further left it stands, with a gap of
  // 0.35.
  EXPECT_FLOAT_EQ(bar.currency1Icon->localPosition().x, -0.35f - bar.currency1Text->MeasureStringWidth());

  store().userInfo->activeDrinkTimestamp = TimeDelta::ServerNow() + kTicksPerSecond;
  // The boost lasts one second, so it is visible after 0.5 and gone after 1.1.
  Play("wait 0.5\nexpect Boost\nwait 0.6\nexpect not Boost");

  // A portrait of another shape keeps the width and its own shape, also when it is replaced again.
  const float width = bar.portraitSpriteRenderer->bounds().size.x;
  for (const char* path : {"UI/Title/logo", "Icons/defaultPortrait", "UI/Title/logo"}) {
    const std::shared_ptr<Texture> portrait = LoadTexture(path);
    bar.UpdateProfilePicture(portrait);
    EXPECT_FLOAT_EQ(bar.portraitSpriteRenderer->sprite->size().x, width) << path;
    const Vec2 drawn = bar.portraitSpriteRenderer->bounds().size;
    EXPECT_FLOAT_EQ(drawn.x, width) << path;
    // The height follows the picture's own proportions: at a width of 2, a texture of 200 by 100
    // would be drawn 1 high.
    EXPECT_FLOAT_EQ(drawn.y, width * portrait->height() / portrait->width()) << path;
  }

  AllPersistentInfo::NullifyInstance();
  // store() fetches a new instance here. The bar must show its value, which fails if the bar still
  // holds the old store.
  store().currency2.SetIntValue(77);
  Play("wait 0.1\nexpect \"77\"");
}

}  // namespace
}  // namespace fk
