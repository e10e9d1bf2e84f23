#include "core/game_state_initializer.h"

#include "core/devices/notifications.h"
#include "core/devices/popups.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "engine/application.h"
#include "engine/singleton.h"
#include "platform/analytics.h"
#include "platform/settings.h"
#include "social/facebook_manager.h"
#include "state/all_persistent_info.h"
#include "state/encryption_plugin.h"
#include "store/ads_manager.h"
#include "ui/translation_manager.h"

namespace fk {

void GameStateInitializer::OnCreate() {
  Application::SetScreenMaySleep(false);
  GlobalGameStateManager& screens = GlobalGameStateManager::instance();
  if (!screens.stateMachine.IsCurrentState(MenuStates::i().initial)) return;

  Analytics::CreateSettings();
  EncryptionPlugin::Init(Singleton<Settings>().savePassword);
  LoadingScreenManager::instance().InitLoadingScreen();
  AllPersistentInfo::instance().LoadInfo(false, false);
  FacebookManager::instance();
  AdsManager::instance().Init();
  screens.stateMessage = TStateMessage::ShowTitleScreen;

  // Reading the save has chosen the language.
  qrvPlugin::Notifications::Android::notificationTitle() = Translate("GAME_TITLE_SHORT");
  qrvPlugin::Popups::buttonOkText() = Translate("OK");
  qrvPlugin::Popups::buttonCancelText() = Translate("CANCEL");
}

void GameStateInitializer::OnRemove() { Application::SetScreenMaySleep(true); }

}  // namespace fk
