#include "fight/fight_back_button_handler.h"

#include <algorithm>

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "dialogs/screen_blocker_overlay_controller.h"
#include "engine/clock.h"
#include "engine/input.h"
#include "engine/random.h"
#include "fight/fight_manager.h"
#include "records/user_info.h"
#include "social/facebook_manager.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

constexpr std::string_view kAllTips[] = {"TIP1", "TIP2", "TIP3", "TIP4", "TIP5", "TIP6"};
constexpr int kFirstFreeHalfTurnToLeave = 3;

// Cancels the topmost dialog, if that is what lies over the scene.
bool SomethingAboveTakesBack() {
  return FacebookManager::instance().visible() || LoadingScreenManager::instance().visible() ||
         DialogsManager::instance().HandleBackAction();
}

void LeaveForMenu() {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  GlobalGameStateManager::instance().stateMessage = MenuStates::fightChooserRequest();
}

}  // namespace

void FightBackButtonHandler::OnFirstFrame() {
  ManagerComponent::instance().onApplicationFocusOrUnpause.AddOnce(
      this, &FightBackButtonHandler::OnApplicationFocusOrUnpause);
}

void FightBackButtonHandler::OnFrame() {
  if (Input::Game().Released(Key::Escape) && !ScreenBlockerOverlayController::isScreenBlocked()) ManageBackButton();
}

void FightBackButtonHandler::OnLateFrame() {
  // The pause dialog may be cleared away with all the others, as when the fight ends: time must not stay stopped.
  if (timeScaleBeforePause_ && !dialog_) Resume();
  HoldTimeWhileTheDialogShows();
  const bool isBlocked = ScreenBlockerOverlayController::isScreenBlocked();
  const bool isPausedBehindBlocker = wasScreenBlocked_ && dialog_;
  if (!isPausedBehindBlocker && isBlocked && !SomethingAboveTakesBack() && isFightRunning()) PauseGame();
  wasScreenBlocked_ = isBlocked;
}

// The subscription ends with this component.
void FightBackButtonHandler::OnRemove() {
  if (dialog_) DialogsManager::instance().HideDialog(dialog_);
  Resume();
}

void FightBackButtonHandler::ManageBackButton() {
  if (SomethingAboveTakesBack()) return;
  isFightRunning() ? PauseGame() : LeaveForMenu();
}

void FightBackButtonHandler::OnApplicationFocusOrUnpause(bool activated) {
  if (!activated && isFightRunning()) PauseGame();
}

bool FightBackButtonHandler::isFightRunning() const {
  return fightManager && fightManager->fightSubState != FightManager::FightStateEnum::Ended;
}

// Time stops once the pause dialog is on the stack, not while it waits for a tutorial hint: a hint may need time to
// come up, and the dialog waits for it. Whoever starts time again while the dialog is up, as a hint that closes,
// hands the pause the scale to go back to. Not always 1: a tutorial popup may have stopped time first.
void FightBackButtonHandler::HoldTimeWhileTheDialogShows() {
  if (!dialog_ || Time::scale() == 0) return;
  const auto& stack = DialogsManager::instance().activeDialogs();
  if (std::ranges::find(stack, dialog_.get(), &Ref<IDialog>::get) == stack.end()) return;
  timeScaleBeforePause_ = Time::scale();
  Time::SetScale(0);
}

void FightBackButtonHandler::PauseGame() {
  if (dialog_) return;
  const UserInfo& user = *AllPersistentInfo::instance().userInfo;
  const bool mayLeave =
      user.HasFinishedTutorial(TutorialStates::Fight1) && user.HasFinishedTutorial(TutorialStates::Fight2);
  const bool leavingTooEarly = fightManager->whichTurnX2 < kFirstFreeHalfTurnToLeave;
  dialog_ = DialogsManager::instance().ShowDialog({
      .onCancel = {this, [=, this] { return Leave(leavingTooEarly); }},
      .onAction = {this, &FightBackButtonHandler::Resume},
      .headerIcon = VisualItemsLoader::LoadIcon("pause"),
      .headerText = Translate("DIALOG_PAUSE_CAPTION"),
      .subheaderText = Translate(kAllTips[Random::Exclusive(0, std::size(kAllTips))]),
      .contentRightText = leavingTooEarly && mayLeave ? Translate("LEAVING_TOO_EARLY") : "",
      .cancelButtonText = mayLeave ? Translate("LEAVE") : "",
      .actionButtonText = Translate("CONTINUE_FIGHT"),
      .backButtonAndBackgroundAction = DialogsManager::BackButtonAndBackgroundAction::onAction,
  });
  HoldTimeWhileTheDialogShows();
}

bool FightBackButtonHandler::Resume() {
  dialog_ = nullptr;
  if (const auto scale = std::exchange(timeScaleBeforePause_, std::nullopt)) Time::SetScale(*scale);
  return true;
}

bool FightBackButtonHandler::Leave(bool leavingTooEarly) {
  Resume();
  fightManager->OnQuitFightInTheMiddle(leavingTooEarly);
  LeaveForMenu();
  return true;
}

}  // namespace fk
