/*
 * Keeps the open dialog and the action that waits for the connection as one pair, so that both are
 * set and dropped together. HandleNoInternet fills the pair. The player's dismissal empties it and
 * forgets the action, while a returning connection closes the dialog and runs it. As long as there
 * is no player data, dismissing the dialog also quits the game.
 */
#include "backend/internet_connection_handler.h"

#include <utility>

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/singleton.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk::InternetConnectionHandler {
namespace {

struct Shown {
  // Also empty once someone else has closed the dialog, so that the next request shows a new one.
  Ref<IDialog> internetDialog;
  Action whenInternetConnected;
};

bool HasNoUserData() { return AllPersistentInfo::userDataStatus() == AllPersistentInfo::UserDataStatus::NotAvailable; }

// Without running the dialog's cancel action, which may quit. Gives the action that was waiting.
Action HideDialog() {
  // Emptied before the dialog is hidden, so that nothing set off by the closing finds it still
  // shown.
  const Shown shown = std::exchange(Singleton<Shown>(), {});
  DialogsManager::instance().HideDialog(shown.internetDialog);
  return shown.whenInternetConnected;
}

bool OnCancel(HandleNoInternetType checkType) {
  Singleton<Shown>() = {};
  if (checkType == HandleNoInternetType::AfterFightCheck) {
    LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
    GlobalGameStateManager::instance().stateMessage = MenuStates::fightChooserRequest();
  }
  if (HasNoUserData()) MenuStates::QuitGame();
  return true;
}

}  // namespace

void HandleNoInternet(HandleNoInternetType checkType, Action whenInternetConnected) {
  const bool isAfterFight = checkType == HandleNoInternetType::AfterFightCheck;
  Shown& shown = Singleton<Shown>();
  // Empties the very object that `shown` refers to, so the next check lets the new dialog through.
  // The replaced dialog's action is dropped.
  if (isAfterFight && shown.internetDialog) HideDialog();
  if (shown.internetDialog) return;

  shown.whenInternetConnected = std::move(whenInternetConnected);
  // The watcher has just reported the state; the other callers have a check started now.
  if (checkType != HandleNoInternetType::PersistentCheck) {
    ManagerComponent::instance().StartRoutine(InternetConnectivityManager::instance().CheckConnectionState());
  }

  // The label has to match what OnCancel does: without player data it quits, even after a fight.
  const char* buttonKey = HasNoUserData() ? "QUIT" : isAfterFight ? "TO_MENU" : "OK";
  shown.internetDialog = DialogsManager::instance().ShowDialog({
      .onCancel = [checkType] { return OnCancel(checkType); },
      .headerIcon = VisualItemsLoader::LoadIcon("error"),
      .headerText = Translate("DIALOG_NO_INTERNET_TITLE"),
      .subheaderText = Translate("DIALOG_NO_INTERNET_SUBTITLE"),
      .contentRightText = Translate("DIALOG_NO_INTERNET_TEXT"),
      .cancelButtonText = Translate(buttonKey),
      .isImportant = true,
  });
}

void OnInternetConnectionStatusChanged(ConnectionState state) {
  if (state != ConnectionState::Connected) return HandleNoInternet(HandleNoInternetType::PersistentCheck);
  if (!Singleton<Shown>().internetDialog) return;
  // Forgotten before it runs, because it may raise the dialog again.
  const Action whenInternetConnected = HideDialog();
  whenInternetConnected();
}

}  // namespace fk::InternetConnectionHandler
