// Brings the store up to date with the backend.
#include "backend/backend_api.h"
#include "backend/backend_calls.h"
#include "core/global_game_state_manager.h"
#include "core/internet_connectivity_manager.h"
#include "core/loading_screen_manager.h"
#include "core/manager_component.h"
#include "core/scene_names.h"
#include "core/wait_for_callback.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "platform/analytics.h"
#include "records/date_helper.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "state/catalogue_update.h"
#include "state/new_day.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

bool IsShowing(const ScreenState& state) {
  return GlobalGameStateManager::instance().stateMachine.IsCurrentState(state);
}

// Only leaves a request, then sleeps until the state machine has reached the state. The state is a
// parameter by value, so the lambda refers to the coroutine's own copy, which lives through the
// wait.
Routine GoTo(TStateMessage request, ScreenState state) {
  GlobalGameStateManager::instance().stateMessage = request;
  co_await Until([&] { return IsShowing(state); });
}

// The screens were built from the catalogues, so new catalogues need a new scene.
Routine RebuildMenuScene() {
  LoadingScreenManager::instance().ShowLoadingScreen(Translate("LOADING"));
  co_await GoTo(TStateMessage::ReloadingData, MenuStates::i().reloadingData);
  Scenes::Load(kMenuScene);
  co_await GoTo(TStateMessage::ShowTitleScreen, MenuStates::i().title);
}

// Without a device id there is no account to update yet, so the time is put aside, and SettleTerms
// sends it in a later load.
bool AcceptTerms() {
  Analytics::DesignEvent("Clicks:Permission:TOS:Allow");
  if (AllPersistentInfo::instance().userInfo->HasDeviceId()) {
    BackendCalls::instance().UpdateUserData({.tosTimestamp = WallClock::UtcNow().ticks});
  } else {
    AllPersistentInfo::SetTempTosTimestamp(TimeDelta::ServerNow());
  }
  return true;
}

// Four outcomes: terms already accepted need nothing; an acceptance put aside waits while there is
// no device id, without asking again; with an id it is sent and cleared; otherwise the dialog
// opens, unless an earlier load has left it open.
void SettleTerms(const UserInfo& player) {
  if (player.tosTimestamp) return;
  if (const std::optional<Ticks> accepted = AllPersistentInfo::tempTosTimestamp()) {
    if (!player.HasDeviceId()) return;
    BackendCalls::instance().UpdateUserData({.tosTimestamp = accepted});
    AllPersistentInfo::SetTempTosTimestamp(std::nullopt);
  } else if (!DialogsManager::instance().HasActiveDialogWithName("TermsAndPrivacy")) {
    Analytics::DesignEvent("Clicks:Permission:TOS:Init");
    DialogsManager::instance().ShowDialogTermsAndPrivacy(&AcceptTerms);
  }
}

}  // namespace

void AllPersistentInfo::LoadInfo(bool forceUserDataRedownload, bool skipTosCheck) {
  // A restart must not lose a forced download that the running load still owes: LoadInfo(true,
  // ...) followed by LoadInfo(false, ...) stays forced. The running state has to be read before
  // Stop. A finished load passes nothing on.
  forceUserDataRedownload_ = forceUserDataRedownload || (isLoadingInfo() && forceUserDataRedownload_);
  loadInfoRoutine_.Stop();
  loadInfoRoutine_ =
      ManagerComponent::instance().StartRoutine(LoadInfo_Routine(forceUserDataRedownload_, skipTosCheck));
}

Routine AllPersistentInfo::LoadInfo_Routine(bool forceUserDataRedownload, bool skipTosCheck) {
  // Has to come before the request, which sends these versions.
  MarkIncompleteCatalogues(*this);
  InternetConnectivityManager& connectivity = InternetConnectivityManager::instance();
  // A routine of its own, because others wait for the same probe, and this one may be stopped.
  co_await ManagerComponent::instance().StartRoutine(connectivity.CheckConnectionState());
  co_await Until([&] { return connectivity.isConnected(); });

  const WaitForCallback<std::shared_ptr<GeneralDataResponse>> getGeneralData([&](auto done) {
    BackendAPI::instance().GetGeneralData(
        allMonstersVersion, allAbilitiesVersion, allOtherItemsVersion, allItemsVersion, allRecipesVersion,
        allStoreOffersVersion, allDailyOffersVersion, allChallengesVersion, prevUserDataUpdateTimestamp, done);
  });
  co_await getGeneralData;
  const GeneralDataResponse& general = *getGeneralData.Result();

  // Backend time minus device time: a device five seconds behind gets a delta of plus five
  // seconds.
  TimeDelta::SetTimeDelta(DateHelper::WithinCalendar(general.t) - WallClock::UtcNow().ticks);
  // This exit and the next two leave the catalogues as they were and end the routine before it
  // declares the user data up to date.
  if (general.minClientVersion > thisClientVersion) co_return HandleOldClientVersion();
  if (const std::string notice = general.blockingMessage.value_or(""); !notice.empty()) {
    co_return HandleCustomMessageFromBackend(notice, general.blockingLink.value_or(""));
  }
  if (const std::optional<std::string> fault = FindCatalogueFault(*this, general)) {
    LogWarning("The backend's general data cannot be used: {}", *fault);
    co_return HandleTotalFail();
  }

  const bool needsHardUpdate = ApplyCatalogues(*this, general);
  if (needsHardUpdate) {
    // Set before the first wait below, because SaveToPlayerPrefs writes only data that is up to
    // date: new catalogues are not saved with the old user data.
    SetUserDataStatus(UserDataStatus::NotAvailable);
    const bool firstTimeUser = !userInfo->HasDeviceId();
    // Only a player without a device id who is still on the title screen is spared the rebuild.
    if (!firstTimeUser || !IsShowing(MenuStates::i().title)) co_await RebuildMenuScene();
  }

  // New catalogues force a download even if the backend calls the user data current. A player
  // without a device id has nothing to download and goes straight on.
  const bool needsUserData = !general.userDataUpToDate || forceUserDataRedownload || needsHardUpdate;
  if (needsUserData && userInfo->HasDeviceId()) {
    SetUserDataStatus(UserDataStatus::NotAvailable);
    if (!IsShowing(MenuStates::i().title)) co_await GoTo(TStateMessage::ShowTitleScreen, MenuStates::i().title);
    const WaitForCallback<std::shared_ptr<UserDataResponse>> getUserData(
        [](auto done) { BackendAPI::instance().GetUserData({}, done); });
    co_await getUserData;
    // A false result ends the load here, so the steps below, with the change to UpToDate, do not
    // run.
    if (!BackendCalls::instance().Callback_GetUserInfo_initial(*getUserData.Result())) co_return;
  }

  StartStepCounter();
  // RestoreChallenges raises this flag when the saved challenges are unreadable; by now the
  // backend has answered.
  challengesAwaitRefetch = false;
  SetUserDataStatus(UserDataStatus::UpToDate);
  CheckForUnfulfilledConsumables();
  LoadingScreenManager::instance().HideLoadingScreen(false);

  // A new day needs both ids; one alone is ignored.
  if (general.dailyListId && general.dailyItemId) BeginNewDay(*this, *general.dailyListId, *general.dailyItemId);
  challengeSync.Resume();
  // Comes after the download, so that an acceptance the backend already knows is seen and not
  // asked for again.
  if (!skipTosCheck) SettleTerms(*userInfo);
}

}  // namespace fk
