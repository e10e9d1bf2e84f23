// The reminders that the game leaves with the phone.
// TODO: schedule and cancel them.
#pragma once

#include <string>

#include "records/record_map.h"

namespace fk {

class OwnedMonster;

namespace SystemNotificationManager {

inline bool IsNotificationsSupported() { return true; }
inline void RegisterNotificationBroadcastReceiver() {}
inline void ClearAllVisibleNotifications() {}
inline void RemoveBadgeNumber() {}

inline void CreateNotificationForIdleUser() {}
inline void DeleteNotificationForIdleUser() {}
inline void CreateNotificationForReward(const std::string& /*rewardAsText*/) {}
inline void DeleteNotificationForReward() {}
inline void CreateNotificationForMonsterResurections() {}
inline void DeleteNotificationForMonsterResurections(const RecordList<OwnedMonster>& /*userOwnedMonsters_list*/) {}

}  // namespace SystemNotificationManager
}  // namespace fk
