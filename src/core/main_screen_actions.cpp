/*
 * Puts the parts of the main screen up and takes them down, and fills them with the player's
 * current monster. Entering activates the parts, shows the monster, sets up the carousel and
 * offers any tutorial hint that is due. The parts are found through the linker, and the monster
 * through currentUserMonster, an index into the owned list that the arrows change and the other
 * methods read. Going to another screen means writing a request to GlobalGameStateManager, whose
 * machine makes the change later.
 */
#include "core/main_screen_actions.h"

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "core/top_row_actions.h"
#include "fight/fight_type_select_screen_actions.h"
#include "records/owned_monster.h"
#include "records/user_info.h"
#include "screens/manage_monster_screen_actions.h"
#include "screens/monster_widgets/char_select_actions.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "social/manage_account_info_screen_actions.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/gui_button_2d.h"
#include "ui/translation_manager.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

// A hint waits this long after the entrance of what it points at.
constexpr float kHintDelaySeconds = 1;
constexpr double kHurtHealthShare = 0.8;

MenuScreenToSceneObjectLinker& Registry() { return *MenuScreenToSceneObjectLinker::instance(); }
Monster3DScreenActions& MonsterView() { return *Registry().screenMonster3D->Get<Monster3DScreenActions>(); }
MonsterNameAndHPActions& NamePanel() { return *Registry().screenMonsterNameAndHP->Get<MonsterNameAndHPActions>(); }

// Looked up afresh on each call, so it follows a change of the index. The index must lie inside
// the list, which therefore cannot be empty.
const OwnedMonster& CurrentMonster() {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  return *store.userOwnedMonsters_list.at(store.currentUserMonster);
}

// The status is tested first, so userInfo is read only once the data is UpToDate. Then both levels
// must agree: the chapter against the saved progress, and the step against the tutorial's current
// step.
template <class Step>
bool IsHintDue(TutorialStates chapter, Step step) {
  return AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::UpToDate &&
         TutorialManager::NextState(AllPersistentInfo::instance().userInfo->tutorialProgress, chapter) &&
         TutorialManager::NextState(TutorialManager::instance().tutorialStep, step);
}

// The step is marked in the click callback, not on showing, so a hint that the player leaves
// unclicked is not marked as done here.
void ShowCraftingHintIfDue() {
  if (!IsHintDue(TutorialStates::Crafting, TutorialStates_Crafting::Crafting)) return;
  // The popup's delay is taken from the entrance animation found through the button's parents: a
  // duration of 0.5 s makes it wait 1.5 s.
  const Ref<GUIButton2D> button = Registry().screenTopRow->Get<TopRowActions>()->craftingButton;
  TutorialManager::instance().ShowTutorialForButtons(
      {button},
      {
          .windowBoundScale = {1.2f, 1.2f, 1.2f},
          .pointerAxis = PointerAxis::Down,
          .pointerOffset = 0.3f,
          .infoText = Translate("TUTORIAL_CRAFTING_CRAFTING"),
          .textOffset = 3.15f,
          .callbackAfterClick = [] { TutorialManager::instance().MarkStep(TutorialStates_Crafting::Crafting); },
          .waitForNoDialogs = true,
          .popupAppearDelay = button->object().GetInParents<UIAppearTweener>()->duration + kHintDelaySeconds,
      });
}

void ShowHealthHintIfDue() {
  using Steps = TutorialStates_HealthRestore;
  if (!IsHintDue(TutorialStates::HealthRestore, Steps::ClickOnHPBar)) return;
  // Only a hurt monster brings the hint: with a maximum of 50, a health of 41 returns here and 40
  // goes on.
  if (CurrentMonster().currentHealth > kHurtHealthShare * CurrentMonster().maxHealth()) return;
  MonsterNameAndHPActions& panel = NamePanel();
  // The bar lies at the bottom edge: the pointer and the text go above it.
  TutorialManager::instance().ShowTutorialForButtons(
      {panel.hpBarButton}, {
                               .windowBoundScale = {1.1f, 1.2f, 1},
                               .pointerAxis = PointerAxis::UpRight,
                               .pointerOffset = 1,
                               .infoText = Translate("TUTORIAL_HEALTHRESTORE_CLICKONHPBAR"),
                               .textOffset = 3.9f,
                               .callbackAfterClick = [] { TutorialManager::instance().MarkStep(Steps::ClickOnHPBar); },
                               .waitForNoDialogs = true,
                               .popupAppearDelay = panel.object().Get<UIAppearTweener>()->duration + kHintDelaySeconds,
                           });
}

}  // namespace

void MainScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  const MenuScreenToSceneObjectLinker& registry = Registry();
  for (const auto& part : {registry.screenBackground, registry.screenTopRow, registry.screenTopCurrency,
                           registry.screenMain, registry.screenMonster3D, registry.screenMonsterNameAndHP}) {
    part->SetActive(true);
  }
  // Follows the loop, so that the 3D view and the name panel are active when they are filled.
  ShowCurrentMonster();
  CharSelect->InitializeList(-1);
  ShowCraftingHintIfDue();
  ShowHealthHintIfDue();
  // The fight has put it up for the change of scene.
  if (sender.stateMachine.PrevState() == MenuStates::i().fight)
    LoadingScreenManager::instance().HideLoadingScreen(true);
  ManageAccountInfoScreenActions::TryAutoSignInToSocialPlatform();
}

void MainScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  const MenuScreenToSceneObjectLinker& registry = Registry();
  for (const auto& part :
       {registry.screenBackground, registry.screenTopRow, registry.screenTopCurrency, registry.screenMain}) {
    part->SetActive(false);
  }
  // Must come before the 3D view is switched off, which is why the loop above leaves that part
  // out.
  MonsterView().SaveAnimationTime();
  registry.screenMonster3D->SetActive(false);
  registry.screenMonsterNameAndHP->SetActive(false);
}

void MainScreenActions::GoToScannerClick() {
  // When the main screen is itself the place where fights are chosen, there is no screen to change
  // to, so the quick fight is started directly on the fight type component.
  if (MenuStates::i().fightChooser() == MenuStates::i().main) {
    Registry().screenFightTypeSelect->Get<FightTypeSelectScreenActions>()->QuickFightClick();
  } else {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightTypeSelectScreen;
  }
}

void MainScreenActions::GoToManageMonsterClick() {
  ManageMonsterScreenActions& screen = *Registry().screenManageMonster->Get<ManageMonsterScreenActions>();
  // Both fields are set before the request is written. The machine changes screens at its next
  // step, so the target finds them ready when it is entered.
  screen.monsterId = CurrentMonster().monsterId();
  screen.isOwnedMonster = true;
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowManageMonsterScreen;
}

void MainScreenActions::StepCurrentMonster(int step) {
  AllPersistentInfo& store = AllPersistentInfo::instance();
  const int count = static_cast<int>(store.userOwnedMonsters_list.size());
  // Also keeps the remainder below from dividing by zero.
  if (count == 0) return;
  // In C++ the remainder of a negative number is not positive, hence the added count. With 3
  // monsters, stepping back from 0 gives (0 - 1 + 3) % 3 = 2, and forward from 2 gives (2 + 1 + 3)
  // % 3 = 0.
  store.currentUserMonster = (store.currentUserMonster + step + count) % count;
  ShowCurrentMonster();
}

// Reads the index only when called, so a change of currentUserMonster must be followed by a call,
// as in StepCurrentMonster.
void MainScreenActions::ShowCurrentMonster() {
  const OwnedMonster& monster = CurrentMonster();
  NamePanel().SetInfoOfMonster(monster.monsterId(), true);
  MonsterView().ShowMonster(monster.monsterId(), monster.companionId());
}

}  // namespace fk
