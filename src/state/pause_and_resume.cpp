#include "backend/backend_api.h"
#include "backend/payloads.h"
#include "core/devices/geofencing.h"
#include "core/devices/permissions.h"
#include "core/launch_param_checker.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "protocol/envelope.h"
#include "records/date_helper.h"
#include "records/time_delta.h"
#include "records/user_info.h"
#include "social/system_notification_manager.h"
#include "state/all_persistent_info.h"
#include "state/fatal_messages.h"

namespace fk {
namespace {

using Geofencing = qrvPlugin::Geofencing::CrossPlatform;

constexpr Ticks kClockSetbackAllowed = 10 * kTicksPerMinute;
// The load of the start-up is fresh for this long.
constexpr double kSecondsBeforeFirstRefresh = 30;

struct ClockCheck {
  bool isAsked = false;
};

// The clock stands well before the last save. It may have gone back, or have been set right after it stood ahead, when
// the save was written: only the backend's clock tells which, so the warning waits for it, and speaks of the clock as
// it is. A clock that is right again goes on, and the save's stamp ahead of it counts as now.
void CheckTheClockWithTheBackend() {
  if (std::exchange(Singleton<ClockCheck>().isAsked, true)) return;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  // Without a stamp the call neither announces nor credits a daily reward.
  BackendAPI::instance().GetGeneralData(
      store.allMonstersVersion, store.allAbilitiesVersion, store.allOtherItemsVersion, store.allItemsVersion,
      store.allRecipesVersion, store.allStoreOffersVersion, store.allDailyOffersVersion, store.allChallengesVersion,
      protocol::kNoStamp, [](const std::shared_ptr<GeneralDataResponse>& answer) {
        Singleton<ClockCheck>().isAsked = false;
        if (!answer) return;
        const Ticks now = WallClock::UtcNow().ticks;
        TimeDelta::SetTimeDelta(DateHelper::WithinCalendar(answer->t) - now);
        if (TimeDelta::timeDelta() > kClockSetbackAllowed) return ShowClockWentBackDialog();
        if (AllPersistentInfo* current = AllPersistentInfo::loadedInstance()) {
          current->timestampWhenWasPlayerPrefsWritten = std::min(current->timestampWhenWasPlayerPrefsWritten, now);
        }
      });
}

bool MayUseLocation() {
  using namespace qrvPlugin::Permissions;
  return CrossPlatform::IsPermissionGranted(Permission::ACCESS_FINE_LOCATION) == PermissionStatus::GRANTED;
}

}  // namespace

void AllPersistentInfo::OnApplicationFocusOrUnpause(bool activated) {
  if (loadedInstance() != this) return;
  activated ? OnApplicationResumed() : OnApplicationPaused();
}

void AllPersistentInfo::OnApplicationPaused() {
  // A check whose call the backend client dropped, as it drops calls before a reload, would otherwise stop every later
  // one.
  Singleton<ClockCheck>().isAsked = false;
  SaveToPlayerPrefs();
  if (SystemNotificationManager::IsNotificationsSupported() && generalNotifications) {
    SystemNotificationManager::RegisterNotificationBroadcastReceiver();
    SystemNotificationManager::CreateNotificationForIdleUser();
    SystemNotificationManager::CreateNotificationForMonsterResurections();
  }
  if (locationNotifications && MayUseLocation()) {
    Geofencing::EnableGeofenceBackgroundService();
  } else {
    Geofencing::DisableGeofenceBackgroundService();
  }
}

void AllPersistentInfo::OnApplicationResumed() {
  ShowRateThankYouDialog();
  if (SystemNotificationManager::IsNotificationsSupported()) {
    SystemNotificationManager::ClearAllVisibleNotifications();
    SystemNotificationManager::DeleteNotificationForIdleUser();
    SystemNotificationManager::DeleteNotificationForMonsterResurections(userOwnedMonsters_list);
    SystemNotificationManager::RemoveBadgeNumber();
  }
  LaunchParamChecker::CheckForLaunchParams();
  Geofencing::StartGeofenceBackgroundService(supportsAR);
  Geofencing::DisableGeofenceBackgroundService();

  // Since the last save, which need not be the pause. A save may hold any stamp.
  const Ticks away = WallClock::UtcNow().ticks - DateHelper::WithinCalendar(timestampWhenWasPlayerPrefsWritten);
  if (away < -kClockSetbackAllowed) CheckTheClockWithTheBackend();
  if (userDataStatus() != UserDataStatus::UpToDate) return;

  const bool mayRefresh =
      Time::real() > kSecondsBeforeFirstRefresh && timestampWhenWasPlayerPrefsWritten != 0 && userInfo->deviceId;
  const bool isStale = away > RELOAD_INFO_FROM_BACKEND_WHEN_IN_BACKGROUND_MORE_THAN * kTicksPerSecond ||
                       DateHelper::HowManyDaysPassedTillNow(prevDailyRewardTimestamp) > 0;
  if (mayRefresh && isStale) {
    HandleLaunchCountAndRateDialogLogic();
    LoadInfo(false, false);
  } else {
    CheckForUnfulfilledConsumables();
  }
}

}  // namespace fk
