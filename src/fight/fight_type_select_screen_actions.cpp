/*
 * Drives the screen where the player picks a kind of fight, from its entry to the hand-over to the
 * scanner or the fight. Seeking checks connection, permission and location service in turn, and
 * either opens the scanner or explains in a dialog what is wanting. A quick fight puts up the
 * loading screen, then takes an opponent generated on the spot or one that the backend delivers
 * later through a callback. Both ways end in a state message to the global state manager, which
 * the opponent must precede in the store. The location status is kept up to date by a callback
 * registered only while the screen is shown.
 */
#include "fight/fight_type_select_screen_actions.h"

#include "backend/action_steps.h"
#include "core/devices/location_settings.h"
#include "core/devices/motion.h"
#include "core/devices/permissions.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "dialogs/dialogs_manager.h"
#include "engine/random.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "exploration/scanner_screen_actions.h"
#include "fight/rating_offer.h"
#include "platform/location_service.h"
#include "records/owned_monster.h"
#include "screens/monster_widgets/monster_name_and_hp_actions.h"
#include "screens/monster_widgets/user_monster_selector_actions.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk {
namespace {

using LocationStatus = GPSWrapper::UnifiedLocationServiceStatus;
using Permissions = qrvPlugin::Permissions::CrossPlatform;
constexpr auto kLocationPermission = qrvPlugin::Permissions::Permission::ACCESS_FINE_LOCATION;

// The dialog survives scene loads, which the screen does not.
struct GpsDisabled {
  // Null while no such dialog is open, which is also how a second one is prevented.
  Ref<IDialog> dialog;
};

bool HasLocationPermission() {
  return Permissions::IsPermissionGranted(kLocationPermission) == Permissions::PermissionStatus::GRANTED;
}

void ShowParts(bool shown) {
  const auto& registry = *MenuScreenToSceneObjectLinker::instance();
  registry.screenBackground->SetActive(shown);
  registry.screenFightTypeSelect->SetActive(shown);
  // The list is hidden while its screen is still active, before the line below switches that off.
  if (!shown) registry.screenUserMonsterSelector->Get<UserMonsterSelectorActions>()->HideList();
  registry.screenUserMonsterSelector->SetActive(shown);
  registry.screenTopCurrency->SetActive(shown);
}

// The other opponents come from the backend.
float ChanceOfGeneratedOpponent(const AllPersistentInfo& store) {
  // All three must hold: a second owned monster, a fourth discovery or a monster of level 3 ends
  // the new player's rate.
  const bool isNewPlayer = store.HighestOwnedMonsterLevel() <= 2 && store.userDiscoveredMonsters_list.size() <= 3 &&
                           store.userOwnedMonsters_list.size() <= 1;
  if (isNewPlayer) return 0.5f;
  return AllPersistentInfo::supportsAR ? 0.33f : 0.1f;
}

void FightAgainst(std::shared_ptr<OwnedMonster> opponent) {
  // Stored before the message is set, so that the fight screen finds its opponent.
  AllPersistentInfo::instance().chosenEnemyMonster = std::move(opponent);
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightScreen;
}

}  // namespace

void FightTypeSelectScreenActions::ScreenOnEnter(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnEnter(sender);
  ShowParts(true);

  qrvPlugin::LocationSettings::CrossPlatform::IsActive([](bool isActive) {
    // A start without the permission would fail, and that status would turn away the first seek after it is given.
    if (isActive && HasLocationPermission()) GPSWrapper::StartGPS();
  });
  GPSWrapper::AddOnGPSStatusChanged({this, &FightTypeSelectScreenActions::GPSStatusChanged});
  // A quick fight leaves the loading screen up when it moves on, so it may still be there on the
  // way back.
  if (LoadingScreenManager::instance().visible()) LoadingScreenManager::instance().HideLoadingScreen(false);

  using Motion = qrvPlugin::Motion::CrossPlatform;
  const ScreenState previous = sender.stateMachine.PrevState();
  if (previous == MenuStates::i().scanner && (Motion::IsFullMotionSupported() || Motion::IsPartialMotionSupported())) {
    Motion::Stop();
  }
  if (previous == MenuStates::i().fight) OfferRatingIfDue();
}

void FightTypeSelectScreenActions::ScreenOnExit(GlobalGameStateManager& sender) {
  ScreenActionsBase::ScreenOnExit(sender);
  ShowParts(false);
  // Removed with the same object and method as were added, and before the stop, so that a status
  // raised by stopping does not reach this screen.
  GPSWrapper::RemoveOnGPSStatusChanged({this, &FightTypeSelectScreenActions::GPSStatusChanged});
  GPSWrapper::StopGPS();
}

void FightTypeSelectScreenActions::GPSStatusChanged(LocationStatus status) {
  currLocationStatus_ = status;
  Ref<IDialog>& dialog = Singleton<GpsDisabled>().dialog;
  // The exchange empties the shared reference before HideDialog runs, so anything that looks at it
  // from then on finds no dialog.
  if (status == LocationStatus::Running && dialog)
    DialogsManager::instance().HideDialog(std::exchange(dialog, nullptr));
}

void FightTypeSelectScreenActions::SeekClick() {
  if (!ActionSteps::RequireConnection()) return;
  // The permission is asked about first; without it the location service is not queried at all.
  IsActiveLocation(HasLocationPermission() && LocationService::instance().isEnabledByUser());
}

void FightTypeSelectScreenActions::IsActiveLocation(bool isActive) {
  if (isActive) return TryShowScannerScreen();
  DialogsManager::instance().ShowDialog({
      .onCancel = &CloseDialog,
      .onAction =
          [] {
            // This only asks for the permission. The player has to tap seek again once it is
            // given.
            Permissions::RequestPermission(kLocationPermission);
            return true;
          },
      .headerIcon = VisualItemsLoader::LoadIcon("warning"),
      .headerText = Translate("DIALOG_GPS_CONSENT_TITLE"),
      .subheaderText = Translate("DIALOG_GPS_CONSENT_SUBTITLE"),
      .contentRightText = Translate("DIALOG_GPS_CONSENT_TEXT_AGAIN"),
      .cancelButtonText = Translate("NO"),
      .actionButtonText = Translate("YES_LOCATION"),
  });
}

void FightTypeSelectScreenActions::TryShowScannerScreen() {
  GPSWrapper::StartGPS();
  // Only a failed status holds the player back; a service that is still starting does not.
  if (currLocationStatus_ != LocationStatus::Failed) {
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowScannerScreen;
    return;
  }
  // Repeated taps while the location is failing leave the one dialog in place.
  if (Singleton<GpsDisabled>().dialog) return;
  Singleton<GpsDisabled>().dialog = DialogsManager::instance().ShowDialog({
      .onCancel =
          [] {
            // Without this the next failed seek would take the closed dialog for an open one and
            // show nothing.
            Singleton<GpsDisabled>().dialog = nullptr;
            return true;
          },
      .headerIcon = VisualItemsLoader::LoadIcon("error"),
      .headerText = Translate("DIALOG_GPS_DISABLED_TITLE"),
      .subheaderText = Translate("DIALOG_GPS_DISABLED_SUBTITLE"),
      .contentRightText = Translate("DIALOG_GPS_DISABLED_TEXT"),
      .cancelButtonText = Translate("OK"),
      .isImportant = true,
  });
}

void FightTypeSelectScreenActions::QuickFightClick() {
  if (!ActionSteps::RequireConnection()) return;
  // A quick fight has no place on the map, so an index left from an earlier seek must not linger.
  ScannerScreenActions::chosenIndexInAllVisiblePlacesList() = -1;
  // InitQuickFight is handed over as a callback, so the loading screen is not shown until the
  // check lets the fight go ahead.
  MenuScreenToSceneObjectLinker::instance()
      ->screenMonsterNameAndHP->Get<MonsterNameAndHPActions>()
      ->CheckIfCanFightAndDoAction({this, &FightTypeSelectScreenActions::InitQuickFight}, FightType::RandomPlayer);
}

void FightTypeSelectScreenActions::InitQuickFight() {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING_OPPONENT"));
  AllPersistentInfo& store = AllPersistentInfo::instance();
  store.fightType = FightType::RandomPlayer;
  // The level of the currently selected monster sets the level asked of either source of
  // opponents.
  const int level = store.userOwnedMonsters_list.at(store.currentUserMonster)->level();
  // After a fight that the player quit, the opponent is always requested from the backend.
  if (Random::Range(0, 1) <= ChanceOfGeneratedOpponent(store) && !store.quitFromPreviousFight) {
    FightAgainst(store.GenerateRandomMonster(level));
  } else {
    store.GetOpponentMonster(level, {this, &FightTypeSelectScreenActions::TransitionToFightOnLoadScreen});
  }
}

void FightTypeSelectScreenActions::TransitionToFightOnLoadScreen(const std::shared_ptr<OwnedMonster>& opponentMonster) {
  // The answer may come late, so both are checked: the player may have left this screen, or the
  // loading screen may have been closed while it stayed.
  if (GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().fightChooser()) &&
      LoadingScreenManager::instance().visible()) {
    FightAgainst(opponentMonster);
  }
}

}  // namespace fk
