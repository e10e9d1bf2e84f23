/*
 * Builds the screen states, each a name with optional enter, update, exit and back actions. A menu
 * state is described by a pointer to a registry member; entering or leaving it looks up the
 * registry at that moment and calls the controller on that screen's root. Back actions do not
 * switch the state themselves: apart from the title's, which quits, they store a request in
 * stateMessage. The fight's enter and exit actions work on another scene.
 */
#include "core/menu_states.h"

#include "core/global_game_state_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/screen_actions_base.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using enum TStateMessage;
using Registry = MenuScreenToSceneObjectLinker;
using ScreenRoot = Ref<SceneObject> Registry::*;
using StateAction = StateMachine::State<GlobalGameStateManager>::StateAction;

// Read by both fightChooser and fightChooserRequest, so that the state and the request for it
// cannot disagree within one build.
constexpr bool kHasFightTypes = AllPersistentInfo::supportsAR || AllPersistentInfo::supportsNetwork;

// Callable only while the menu scene is loaded, because neither the registry nor the root is
// checked before use.
Ref<ScreenActionsBase> ControllerOf(ScreenRoot root) {
  return ((*Registry::instance()).*root)->Get<ScreenActionsBase>();
}

// Captures which member to read, not the object in it: the states are built once, while the
// registry comes and goes with the menu scene.
StateAction Enter(ScreenRoot root) {
  return [root](GlobalGameStateManager& sender) { ControllerOf(root)->ScreenOnEnter(sender); };
}

StateAction Exit(ScreenRoot root) {
  return [root](GlobalGameStateManager& sender) { ControllerOf(root)->ScreenOnExit(sender); };
}

StateAction Ask(TStateMessage request) {
  return [request](GlobalGameStateManager& sender) { sender.stateMessage = request; };
}

ScreenState Build(std::string name, StateAction enter = nullptr, StateAction exit = nullptr,
                  StateAction back = nullptr) {
  const StateAction update = enter ? &MenuStates::GeneralOnUpdate : StateAction();
  return StateMachine::State<GlobalGameStateManager>::Build(enter, update, exit, back, std::move(name));
}

ScreenState MenuScreen(std::string name, ScreenRoot root, TStateMessage back) {
  return Build(std::move(name), Enter(root), Exit(root), Ask(back));
}

// Unlike Exit, copes with a registry or title root that is already gone: it logs a warning and the
// state change goes on.
void TitleOnExit(GlobalGameStateManager& sender) {
  const Ref<Registry> registry = Registry::instance();
  if (registry && registry->screenTitle) return ControllerOf(&Registry::screenTitle)->ScreenOnExit(sender);
  LogWarning("Why oh why... (MenuScreenToSceneObjectLinker.instance != null) = {}", registry ? "True" : "False");
}

// SetState runs the exit action before it replaces the current state, so State() is the state
// being left on EXIT and the new one on ENTER.
void LogChange(const char* change, const GlobalGameStateManager& sender) {
  const ScreenState& state = sender.stateMachine.State();
  LogInfo("{}: state {} [{}]", Time::game(), change, state ? state->Name : "NULL");
}

}  // namespace

// One shared instance matters because states are compared by identity: those of a second
// MenuStates would equal none of these.
MenuStates& MenuStates::i() { return Singleton<MenuStates>(); }

// manageMonster and monsterInfo share one root and controller but differ in the way back:
// monsterInfo asks for vadaruzuziva, manageMonster for the screen kept in prevState_.
MenuStates::MenuStates()
    : initial(Build("initial")),
      reloadingData(Build("reloadingData")),
      initialLoading(Build("initialLoading", &GeneralOnEnter, &GeneralOnExit)),
      title(Build("titleScreenState", Enter(&Registry::screenTitle), &TitleOnExit, &QuitGame)),
      main(MenuScreen("mainScreenState", &Registry::screenMain, ShowTitleScreen)),
      challenges(MenuScreen("challengesScreenState", &Registry::screenChallenges, ShowMainScreen)),
      vadaruzuziva(MenuScreen("vadaruzuzivaScreenState", &Registry::screenVadaruzuziva, ShowMainScreen)),
      crafting(MenuScreen("craftingScreenState", &Registry::screenCrafting, ShowMainScreen)),
      inventory(MenuScreen("inventoryScreenState", &Registry::screenInventory, ShowMainScreen)),
      ar(MenuScreen("arScreenState", &Registry::screenAR, ShowMainScreen)),
      scanner(MenuScreen("scannerScreenState", &Registry::screenScanner, ShowFightTypeSelectScreen)),
      camera(MenuScreen("cameraScreenState", &Registry::screenCamera, ShowScannerScreen)),
      fight(Build("fightScreenState", {this, &MenuStates::FightOnEnter}, {this, &MenuStates::FightOnExit},
                  Ask(fightChooserRequest()))),
      tutorialSelectMonster(
          MenuScreen("tutorialSelectMonsterState", &Registry::screenTutorialSelectMonster, ShowTitleScreen)),
      fightTypeSelect(MenuScreen("fightTypeSelectScreenState", &Registry::screenFightTypeSelect, ShowMainScreen)),
      manageMonster(Build("manageMonsterScreenState", {this, &MenuStates::ManageMonsterOnEnter},
                          Exit(&Registry::screenManageMonster), {this, &MenuStates::ManageMonsterGoBack})),
      monsterInfo(MenuScreen("monsterInfoScreenState", &Registry::screenManageMonster, ShowVadaruzuzivaScreen)),
      manageMonsterAbilities(MenuScreen("manageMonsterAbilitiesScreenState", &Registry::screenManageMonsterAbilities,
                                        ShowManageMonsterScreen)),
      accountInfo(MenuScreen("accountInfoScreenState", &Registry::screenAccountInfo, ShowMainScreen)) {}

const ScreenState& MenuStates::fightChooser() const { return kHasFightTypes ? fightTypeSelect : main; }

TStateMessage MenuStates::fightChooserRequest() { return kHasFightTypes ? ShowFightTypeSelectScreen : ShowMainScreen; }

void MenuStates::QuitGame() {
  LogInfo("Quit");
  Application::SetRunInBackground(false);
  Application::Quit();
}

void MenuStates::GeneralOnEnter(GlobalGameStateManager& sender) { LogChange("ENTER", sender); }

void MenuStates::GeneralOnExit(GlobalGameStateManager& sender) { LogChange("EXIT", sender); }

void MenuStates::ManageMonsterOnEnter(GlobalGameStateManager& sender) {
  const ScreenState& origin = sender.stateMachine.PrevState();
  // An origin that neither test names keeps the old value. After main, manageMonster,
  // manageMonsterAbilities and back, the origin is manageMonsterAbilities, so prevState_ is still
  // main and the next back leads there.
  if (origin == vadaruzuziva || origin == main) prevState_ = origin;
  if (origin == monsterInfo) prevState_ = vadaruzuziva;
  ControllerOf(&Registry::screenManageMonster)->ScreenOnEnter(sender);
}

void MenuStates::ManageMonsterGoBack(GlobalGameStateManager& sender) {
  sender.stateMessage = prevState_ == vadaruzuziva ? ShowVadaruzuzivaScreen : ShowMainScreen;
}

}  // namespace fk
