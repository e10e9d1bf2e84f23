// The dialogs that end the game: every way out of them quits.
#include "state/fatal_messages.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "backend/backend_api.h"
#include "core/devices/popups.h"
#include "core/internet_connectivity_manager.h"
#include "core/menu_states.h"
#include "dialogs/dialogs_manager.h"
#include "engine/singleton.h"
#include "engine/text.h"
#include "platform/device.h"
#include "protocol/backend_address.h"
#include "state/store_state.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

DialogAction QuitAfter(Action lastStep) {
  return [lastStep] {
    lastStep();
    MenuStates::QuitGame();
    return true;
  };
}

DialogsManager::Message FatalMessage(const std::string& icon, const std::string& headerKey) {
  return {.onCancel = QuitAfter(nullptr),
          .headerIcon = VisualItemsLoader::LoadIcon(icon),
          .headerText = Translate(headerKey),
          .cancelButtonText = Translate("QUIT"),
          .isImportant = true};
}

bool IsWebAddress(const std::string& link) {
  const std::string lower = ToLowerAscii(link);
  return lower.starts_with("http://") || lower.starts_with("https://");
}

}  // namespace

void AllPersistentInfo::HandleTotalFail() {
  if (InternetConnectivityManager::instance().currentState() == ConnectionState::NotConnected) {
    // The no-internet dialog is up already, and a load waits for the connection.
    if (userDataStatus() != UserDataStatus::UpToDate) instance().LoadInfo(false, false);
    return;
  }
  // Every call that is still queued fails in its turn.
  if (std::exchange(Singleton<StoreState>().backendFailureShown, true)) return;
  DialogsManager::Message message = FatalMessage("error", "DIALOG_BACKEND_FAIL_TITLE");
  message.subheaderText = Translate("DIALOG_BACKEND_FAIL_SUBTITLE");
  message.contentRightText = Translate("DIALOG_BACKEND_FAIL_TEXT");
  DialogsManager::instance().ShowDialog(message);
}

void AllPersistentInfo::HandleDamagedAccount() {
  if (std::exchange(Singleton<StoreState>().backendFailureShown, true)) return;
  DialogsManager::Message message = FatalMessage("error", "DIALOG_BACKEND_FAIL_TITLE");
  message.subheaderText = Translate("DIALOG_ACCOUNT_DAMAGED_SUBTITLE");
  message.contentRightText = Translate("DIALOG_ACCOUNT_DAMAGED_TEXT");
  DialogsManager::instance().ShowDialog(message);
}

void AllPersistentInfo::HandleOldClientVersion() {
  DialogsManager::Message message = FatalMessage("error", "DIALOG_OLD_VERSION_CAPTION");
  message.contentRightText = Translate("DIALOG_OLD_VERSION_TEXT");
  message.actionButtonText = Translate("UPDATE_GAME");
  message.onAction = QuitAfter(&qrvPlugin::Popups::ShowMarketplace);
  DialogsManager::instance().ShowDialog(message);
}

void AllPersistentInfo::HandleCustomMessageFromBackend(const std::string& messageStr, const std::string& linkStr) {
  DialogsManager::Message message = FatalMessage("warning", "NOTICE");
  message.contentRightText = messageStr;
  if (IsWebAddress(linkStr)) {
    message.actionButtonText = Translate("READ_MORE");
    message.onAction = QuitAfter([linkStr] { Device::OpenUrl(linkStr); });
  }
  DialogsManager::instance().ShowDialog(message);
}

void ShowBackendRefusalDialog(BackendRefusal refusal) {
  if (std::exchange(Singleton<StoreState>().backendFailureShown, true)) return;
  // The texts' keys, without their _TITLE, _SUBTITLE and _TEXT.
  static constexpr std::pair<BackendRefusal, std::string_view> kTexts[] = {
      {BackendRefusal::WrongSecret, "DIALOG_WRONG_SECRET"},
      {BackendRefusal::NotOwnBackend, "DIALOG_NOT_OWN_BACKEND"},
      {BackendRefusal::ClockOff, "DIALOG_CALL_TIME_OFF"},
  };
  const std::string texts(
      std::ranges::find(kTexts, refusal, &std::pair<BackendRefusal, std::string_view>::first)->second);
  // The clock's is a warning, like the dialog for a clock that went back: nothing is broken but the time.
  DialogsManager::Message message =
      FatalMessage(refusal == BackendRefusal::ClockOff ? "warning" : "error", texts + "_TITLE");
  message.subheaderText = Translate(texts + "_SUBTITLE");
  // On a socket, another user's program was sent nothing; on a port, its answers were not used.
  const BackendAPI* api = SingletonIfAny<BackendAPI>();
  const bool onSocket = api && api->azureWebApp.azureEndPoint.starts_with(protocol::kUnixScheme);
  message.contentRightText =
      Translate(refusal == BackendRefusal::NotOwnBackend && onSocket ? std::string("DIALOG_NOT_OWN_SOCKET_TEXT")
                                                                     : texts + "_TEXT");
  DialogsManager::instance().ShowDialog(message);
}

void ShowClockWentBackDialog() {
  DialogsManager::Message message = FatalMessage("warning", "DIALOG_TIME_CHEAT_TITLE");
  message.subheaderText = Translate("DIALOG_TIME_CHEAT_TEXT");
  // Quitting saves data that is up to date, which would stamp the wrong time.
  message.onCancel =
      QuitAfter([] { AllPersistentInfo::SetUserDataStatus(AllPersistentInfo::UserDataStatus::MayBeOutdated); });
  DialogsManager::instance().ShowDialog(message);
}

}  // namespace fk
