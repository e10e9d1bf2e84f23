/*
 * Turns changes of the location status into at most one progress dialog and one failure dialog.
 * GPSStatusChanged compares the new status with the one before and shows, hides or delays a dialog
 * through Show and Hide. All of it shares the single Notices object, where an empty slot means
 * that the dialog is not up.
 */
#include "exploration/gps_status_handler.h"

#include <string>
#include <utility>

#include "core/global_game_state_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/singleton.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using Status = GPSWrapper::UnifiedLocationServiceStatus;

// A restart usually takes a moment, which is not worth a dialog.
constexpr float kRestartPatienceSeconds = 15;

// Outlives the screens, so the previous status is still known when another screen subscribes.
struct Notices {
  Status status = Status::NotInitialized;
  Ref<IDialog> progressDialog;
  Ref<IDialog> gpsFailDialog;
  RoutineHandle delayedProgress;
};

bool IsExploring() {
  const ScreenState& state = GlobalGameStateManager::instance().stateMachine.State();
  return state == MenuStates::i().camera || state == MenuStates::i().scanner;
}

// The slot is given as a member pointer, which lets the cancel handler find the same slot again
// later. The screen is checked at the moment of showing, so a delayed call does nothing once the
// player has left the map and the camera.
void Show(Ref<IDialog> Notices::* slot, std::string_view icon, const std::string& textPrefix, std::string_view button) {
  if (Singleton<Notices>().*slot || !IsExploring()) return;
  Singleton<Notices>().*slot = DialogsManager::instance().ShowDialog({
      .onCancel =
          [slot] {
            GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightTypeSelectScreen;
            // Without this the slot would stay filled and Show would refuse to open the dialog
            // again.
            Singleton<Notices>().*slot = nullptr;
            return true;
          },
      .headerIcon = VisualItemsLoader::LoadIcon(icon),
      .headerText = Translate(textPrefix + "_TITLE"),
      .subheaderText = Translate(textPrefix + "_SUBTITLE"),
      .contentRightText = Translate(textPrefix + "_TEXT"),
      .cancelButtonText = Translate(button),
  });
}

void Hide(Ref<IDialog>& dialog) {
  // The slot is emptied before the manager is called, so code that runs during the hiding already
  // finds no dialog.
  if (dialog) DialogsManager::instance().HideDialog(std::exchange(dialog, nullptr));
}

}  // namespace

void GPSStatusHandler::GPSStatusChanged(Status status) {
  Notices& notices = Singleton<Notices>();
  // Each report cancels a waiting dialog. If a restart is running again after 4 seconds, the one
  // due at 15 never appears.
  notices.delayedProgress.Stop();
  const Status previous = std::exchange(notices.status, status);

  if (status == Status::NotInitialized || status == Status::Failed) {
    HideProgressDialog();
    Show(&Notices::gpsFailDialog, "error", "DIALOG_GPS_DISABLED", "OK");
    return;
  }
  HideFailDialog();
  if (status == Status::Running) {
    HideProgressDialog();
  } else if (previous != Status::Running) {
    // The location was not running before, so this is a first start or a recovery from failure,
    // and the player is told at once.
    ShowProgressDialog();
  } else if (!notices.progressDialog) {
    notices.delayedProgress = ManagerComponent::instance().StartRoutine(
        ManagerComponent::DelaySeconds(&ShowProgressDialog, kRestartPatienceSeconds));
  }
}

void GPSStatusHandler::ShowProgressDialog() { Show(&Notices::progressDialog, "compass", "DIALOG_GPS_INIT", "BACK"); }

void GPSStatusHandler::HideProgressDialog() { Hide(Singleton<Notices>().progressDialog); }

void GPSStatusHandler::HideFailDialog() { Hide(Singleton<Notices>().gpsFailDialog); }

}  // namespace fk
