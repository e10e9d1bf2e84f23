// Replacing the store while the game runs. These routines outlive it, so they ask for it anew after every wait.
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "core/devices/geofencing.h"
#include "core/global_game_state_manager.h"
#include "core/loading_screen_manager.h"
#include "engine/preferences.h"
#include "social/facebook_manager.h"
#include "social/manage_account_info_screen_actions.h"
#include "social/social_platform_manager.h"
#include "social/system_notification_manager.h"
#include "state/all_persistent_info.h"
#include "tutorial/tutorial_manager.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using Account = ManageAccountInfoScreenActions;
using Status = AllPersistentInfo::UserDataStatus;

// Reads a static status, so it can serve as a wait condition while one store gives way to the
// next.
bool IsUpToDate() { return AllPersistentInfo::userDataStatus() == Status::UpToDate; }

// Besides covering the screen, this stops saving: progress is written only while the status is
// UpToDate, so a half-dismantled account cannot reach the preferences.
void WithdrawPlayerData() {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  AllPersistentInfo::SetUserDataStatus(Status::NotAvailable);
}

void SignOutOfAllBut(std::optional<SignInOptions> kept) {
  // Keeping Facebook ends the platform log-in, and keeping the platform ends Facebook's. An empty
  // optional is unequal to any actual option, so nullopt spares neither.
  if (kept != Account::PlatformOption() && SocialPlatformManager::IsLoggedIn()) {
    SocialPlatformManager::Logout();
    // Raised only if a platform log-in was really ended.
    Account::onSocialPlatformLogout().Raise();
  }
  if (kept != SignInOptions::Facebook) FacebookManager::instance().Logout();
}

// Asks again in every frame, because a load sequence that is under way may request the title screen in between.
Routine HandOverScreen() {
  GlobalGameStateManager& screens = GlobalGameStateManager::instance();
  // Each routine waits here before it touches the store, so that the screens have moved to
  // reloadingData by the time the old store goes.
  while (!screens.stateMachine.IsCurrentState(MenuStates::i().reloadingData)) {
    screens.stateMessage = TStateMessage::ReloadingData;
    co_await NextFrame();
  }
}

void RestartWithNewStore(bool forceUserDataRedownload, bool skipTosCheck) {
  // References to the store taken before this call must not be used after it.
  AllPersistentInfo::NullifyInstance();
  AllPersistentInfo::instance().LoadInfo(forceUserDataRedownload, skipTosCheck);
  Scenes::Load("MenuScene");
  GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowTitleScreen;
}

void WipeAndRestart(bool skipTosCheck) {
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // What belongs to the device rather than the player is carried over as defaults: consent,
  // volumes, language and analytics. It has to be read while the old store still exists.
  AllPersistentInfo::SetDefaultParams(store.gpsUsageConsent, store.soundFXVolume(), store.musicVolume(), store.language,
                                      store.analyticsEnabled);
  qrvPlugin::Geofencing::CrossPlatform::RemoveAllGeofences();
  // Needs the old player's list of monsters, so it too comes before the restart.
  SystemNotificationManager::DeleteNotificationForMonsterResurections(store.userOwnedMonsters_list);
  // Downloads stop before the portrait is cleared, or a late one could bring the old player's
  // picture back.
  Account::StopPortraitDownloads();
  Account::SetUserPortraitTex(nullptr);
  // The steps of one player's chapter would hide the first hints of the next.
  TutorialManager::instance().tutorialStep = 0;
  // Erased and flushed before the new store loads, so that it finds nothing of the old account.
  Preferences::DeleteAll();
  Preferences::Flush();
  RestartWithNewStore(false, skipTosCheck);
}

void AdoptRestoredAccount(SignInOptions whereToSignIn, const UserDataResponse& account) {
  // If the response is refused, nothing below runs: the account is not saved and the loading
  // screen is not hidden here.
  if (!BackendCalls::instance().Callback_GetUserInfo_initial(account)) return;
  // The status has to change first, as saving depends on it. The second LoadInfo then works with
  // the restored data in place.
  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  AllPersistentInfo::SaveToPlayerPrefs();
  LoadingScreenManager::instance().HideLoadingScreen(false);
  AllPersistentInfo::instance().LoadInfo(false, false);

  // A Google Play portrait needs a platform log-in first; for the others it is fetched straight
  // away.
  if (whereToSignIn != SignInOptions::GooglePlay) return Account::TakePortraitFrom(whereToSignIn);
  SocialPlatformManager::Login({&AllPersistentInfo::instance(), [](bool signedIn) {
                                  if (signedIn) Account::TakePortraitFrom(SignInOptions::GooglePlay);
                                }});
}

}  // namespace

Routine Account::SignOutFromThisAccount() {
  WithdrawPlayerData();
  SignOutOfAllBut(std::nullopt);
  co_await HandOverScreen();
  WipeAndRestart(false);
  co_await NextFrame();
  co_await Until(IsUpToDate);
  AllPersistentInfo::SaveToPlayerPrefs();
}

Routine Account::RestoreAccount(SignInOptions whereToSignIn, UserDataChange ids) {
  WithdrawPlayerData();
  SignOutOfAllBut(whereToSignIn);
  // The Facebook log-in is kept, but its profile lives in the store that is about to go, so it is
  // held here and handed to the new one.
  const auto profile =
      whereToSignIn == SignInOptions::Facebook ? AllPersistentInfo::instance().facebookUserInfo : nullptr;
  co_await HandOverScreen();
  WipeAndRestart(true);
  AllPersistentInfo::instance().facebookUserInfo = profile;
  if (whereToSignIn == PlatformOption()) {
    AllPersistentInfo::instance().socialPlatformsAutoSignInStatus =
        AllPersistentInfo::SocialPlatformsAutoSignInStatus::AlwaysTry;
  }

  // The new store first finishes loading as a fresh player. Its data is then withdrawn again, so
  // that it is not saved while the restored account is on its way.
  co_await Until(IsUpToDate);
  WithdrawPlayerData();
  // Captured by value, because the answer may arrive after this routine has ended.
  BackendAPI::instance().GetUserData(ids, [whereToSignIn](const std::shared_ptr<UserDataResponse>& account) {
    AdoptRestoredAccount(whereToSignIn, *account);
  });
}

Routine Account::ReloadAllData() {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  co_await HandOverScreen();
  AllPersistentInfo& store = AllPersistentInfo::instance();
  // Only the record versions are reset; unlike WipeAndRestart, this keeps the preferences and the
  // log-ins.
  store.allMonstersVersion = store.allAbilitiesVersion = store.allOtherItemsVersion = store.allItemsVersion = -1;
  store.allRecipesVersion = store.allStoreOffersVersion = store.allDailyOffersVersion = store.allChallengesVersion = -1;
  // Only in this status is anything saved.
  AllPersistentInfo::SetUserDataStatus(Status::UpToDate);
  // The new store can learn of the reset versions only through the preferences. That is why the
  // status is raised just for this save and lowered again at once.
  AllPersistentInfo::SaveToPlayerPrefs();
  AllPersistentInfo::SetUserDataStatus(Status::NotAvailable);
  RestartWithNewStore(true, false);
  co_await Until(IsUpToDate);
}

}  // namespace fk
