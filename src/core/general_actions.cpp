#include "core/general_actions.h"

#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "dialogs/dialogs_manager.h"
#include "dialogs/screen_blocker_overlay_controller.h"
#include "engine/input.h"
#include "social/facebook_manager.h"
#include "ui/audio_player.h"

namespace fk {

void GeneralActions::OnFirstFrame() {
  const Ref<AudioPlayer> player = object().Get<AudioPlayer>();
  if (!player->IsPlaying(kMenuMusic)) player->PlaySound(kMenuMusic);
}

void GeneralActions::OnFrame() {
  if (Input::Game().Released(Key::Escape) && !ScreenBlockerOverlayController::isScreenBlocked()) ManageBackButton();
}

void GeneralActions::ManageBackButton() {
  if (FacebookManager::instance().visible()) return;

  GlobalGameStateManager& screens = GlobalGameStateManager::instance();
  if (LoadingScreenManager& overlay = LoadingScreenManager::instance(); overlay.visible()) {
    // Only on these two screens can a wait be given up.
    const ScreenState& state = screens.stateMachine.State();
    if (state == MenuStates::i().title || state == MenuStates::i().fightChooser()) overlay.HideLoadingScreen(true);
  } else if (!DialogsManager::instance().HandleBackAction()) {
    screens.GoBack();
  }
}

void GeneralActions::BackClick() { GlobalGameStateManager::instance().GoBack(); }

}  // namespace fk
