// The reminders that the game leaves with the phone.
#pragma once

#include <array>
#include <string>

#include "records/record_map.h"

namespace fk {

class OwnedMonster;

namespace SystemNotificationManager {

inline constexpr char TOAST_FOLDER_NAME_FOR_TOAST_NOTIFICATION_IMAGES[] = "ToastImages";
// In seconds.
inline constexpr int TOAST_MIN_TIME_FOR_RESURRECTION = 60;
inline constexpr int TOAST_MAX_TIME_TO_MERGE_TOASTS = 600;
// Of the idle reminders. A health notice has its monster's catalogue id.
inline constexpr std::array notificationIDs{100333, 100777};
inline constexpr int dailyRewardNotificationID = 101000;

bool IsNotificationsSupported();
// There is nothing to register on this platform, so it is only noted.
void RegisterNotificationBroadcastReceiver();
void ClearAllVisibleNotifications();
void RemoveBadgeNumber();

// After three days away, and after seven.
void CreateNotificationForIdleUser();
void DeleteNotificationForIdleUser();

void CreateNotificationForReward(const std::string& rewardAsText);
void DeleteNotificationForReward();

// One for each monster when it is healthy again, or a single one, for the last, if any two would come close together.
void CreateNotificationForMonsterResurections();
void CreateToastForResurrection(OwnedMonster& om, bool mergedResurresctionText);
void DeleteNotificationForMonsterResurections(const RecordList<OwnedMonster>& userOwnedMonsters_list);

}  // namespace SystemNotificationManager
}  // namespace fk
