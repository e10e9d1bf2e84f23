/*
 * Schedules and cancels the phone's notifications for idle players, the daily reward and monsters
 * whose health comes back. Each creator works out a delay in seconds and passes it to Schedule,
 * which hands it to the platform. The id ties creation to deletion: idle and reward notices have
 * fixed ids, a health notice has its monster's. CreateNotificationForMonsterResurections decides
 * between separate notices and one merged notice, and CreateToastForResurrection builds either
 * kind.
 */
#include "social/system_notification_manager.h"

#include <algorithm>

#include <fmt/format.h>

#include "core/devices/notifications.h"
#include "core/global_game_state_manager.h"
#include "engine/render/sprite.h"
#include "engine/singleton.h"
#include "records/owned_monster.h"
#include "state/all_persistent_info.h"
#include "ui/translation_manager.h"
#include "ui/visual_items_loader.h"

namespace fk::SystemNotificationManager {
namespace {

using Notifications = qrvPlugin::Notifications::CrossPlatform;

constexpr char kSmallIcon[] = "fk_notify_icon_small";
constexpr int kSecondsPerDay = 86'400;
// Runs parallel to notificationIDs: three days belong to 100333, seven to 100777. Both arrays need
// the same length, because one loop indexes them together.
constexpr std::array kIdleDays{3, 7};
// Five minutes short of a day.
constexpr int kRewardSeconds = 86'100;

struct Registration {
  bool broadcastReceiverRegistered = false;
};

struct Kind {
  const char* tag;
  const char* group;
  Color color;
};
constexpr Kind kIdle{"IdleUser", "IdleGroup", kBlack};
constexpr Kind kReward{"Reward", "RewardGroup", kBlack};
constexpr Kind kHealth{"Ressurected", "RessurectGroup", {0, 0, 1, 1}};

// launchedFrom goes into the JSON unescaped, so it must hold no quote or backslash. The doubled
// braces come out single: DailyReward gives {"launchedFrom":"DailyReward"}.
void Schedule(const Kind& kind, int id, const std::string& message, int seconds, std::string_view launchedFrom,
              std::string_view image = {}) {
  Notifications::CreateNotification(id, kind.tag, kind.group, message, seconds,
                                    TOAST_FOLDER_NAME_FOR_TOAST_NOTIFICATION_IMAGES, image, kSmallIcon, kind.color,
                                    fmt::format(R"({{"launchedFrom":"{}"}})", launchedFrom), Translate("OPEN"));
}

std::string IconPng(std::string_view name) {
  const auto icon = VisualItemsLoader::LoadMonsterIconForNotification(name);
  return icon ? EncodePng(icon->CopyImage()) : "";
}

// Folder and file name are the ones that Schedule passes on, so they have to change together.
void SaveDefaultIcon() {
  qrvPlugin::Native::ImageToLocalStorageSaver::SaveImage(TOAST_FOLDER_NAME_FOR_TOAST_NOTIFICATION_IMAGES,
                                                         IconPng("default"), kSmallIcon);
}

int SecondsToFullHealth(OwnedMonster& monster) {
  // Runs before currentHealth is read, because it may change the monster's health.
  monster.HealthRegen(false);
  const auto missing = static_cast<float>(monster.maxHealth() - monster.currentHealth);
  // With 30 points missing at 0.5 a second this is 60 seconds. Nothing missing at a rate of 0
  // gives not-a-number, which fails the comparisons below too. The upper bound keeps the cast to
  // int defined.
  const double seconds = missing / AllPersistentInfo::instance().restoreHealthPerSecond;
  // At a rate of 0 the health never comes back, and there is nothing to announce.
  return seconds > 0 && seconds < std::numeric_limits<int>::max() ? static_cast<int>(seconds) : 0;
}

}  // namespace

bool IsNotificationsSupported() { return Notifications::IsNotificationsSupported(); }
void RegisterNotificationBroadcastReceiver() { Singleton<Registration>().broadcastReceiverRegistered = true; }
void ClearAllVisibleNotifications() { LocalNotification::ClearNotifications(); }
void RemoveBadgeNumber() { Notifications::RemoveBadgeNumber(); }

void CreateNotificationForIdleUser() {
  SaveDefaultIcon();
  for (std::size_t i = 0; i < notificationIDs.size(); ++i) {
    // For i = 1 this is 7 * 86,400 = 604,800 seconds, with id 100777 and "Reminder7".
    Schedule(kIdle, notificationIDs[i], Translate("TOAST_IDLE_USER"), kIdleDays[i] * kSecondsPerDay,
             fmt::format("Reminder{}", kIdleDays[i]));
  }
}

void DeleteNotificationForIdleUser() { std::ranges::for_each(notificationIDs, Notifications::DeleteNotification); }

void CreateNotificationForReward(const std::string& rewardAsText) {
  SaveDefaultIcon();
  Schedule(kReward, dailyRewardNotificationID, Translate("CLAIM_YOUR_REWARD", rewardAsText), kRewardSeconds,
           "DailyReward");
}

void DeleteNotificationForReward() { Notifications::DeleteNotification(dailyRewardNotificationID); }

void CreateNotificationForMonsterResurections() {
  // Checked before instance() is called, which could start reading the save, or throw during that
  // read.
  if (AllPersistentInfo::userDataStatus() != AllPersistentInfo::UserDataStatus::UpToDate) return;
  const AllPersistentInfo& store = AllPersistentInfo::instance();
  const bool fighting = GlobalGameStateManager::instance().stateMachine.IsCurrentState(MenuStates::i().fight);
  // The monster that is fighting gets no notice. Outside a fight, -1 stands for no exclusion.
  const int excludedId = fighting ? store.userOwnedMonsters_list.at(store.currentUserMonster)->monsterId() : -1;

  // By the seconds that they need; among equals, in the order of the list.
  std::multimap<int, OwnedMonster*> hurt;
  for (const auto& monster : store.userOwnedMonsters_list) {
    if (monster->monsterId() == excludedId) continue;
    // A monster with 60 seconds or less to go does not count towards merging either.
    if (const int seconds = SecondsToFullHealth(*monster); seconds > TOAST_MIN_TIME_FOR_RESURRECTION)
      hurt.emplace(seconds, monster.get());
  }
  // The map is sorted, so if any two times are close, two neighbours are. Of 1000, 1700 and 2200
  // seconds the gaps are 700 and 500, and the second causes the merge. A gap of exactly 600 does
  // not.
  const auto areClose = [](const auto& a, const auto& b) { return b.first - a.first < TOAST_MAX_TIME_TO_MERGE_TOASTS; };
  if (std::ranges::adjacent_find(hurt, areClose) != hurt.end()) {
    // Uses the longest wait, when the others are healthy too. Among equal times lower_bound finds
    // the first in list order, where rbegin alone would give the last.
    return CreateToastForResurrection(*hurt.lower_bound(hurt.rbegin()->first)->second, true);
  }
  for (const auto& monster : store.userOwnedMonsters_list) {
    // No check of the time is needed here, as the call returns early for short waits.
    if (monster->monsterId() != excludedId) CreateToastForResurrection(*monster, false);
  }
}

// Works the time out itself instead of taking it from the caller, so it can also be called for a
// single monster.
void CreateToastForResurrection(OwnedMonster& om, bool mergedResurresctionText) {
  const int seconds = SecondsToFullHealth(om);
  if (seconds <= TOAST_MIN_TIME_FOR_RESURRECTION) return;
  const std::string message = mergedResurresctionText ? Translate("TOAST_HEALTH_RESTORE_MERGED")
                                                      : Translate("TOAST_HEALTH_RESTORE", om.displayName());
  // A merged notice carries this monster's id as well, so deletion by monster finds it. The PNG
  // string lives until the call ends, which matters because Schedule takes only a view of it.
  Schedule(kHealth, om.monsterId(), message, seconds, "RestoredHP", IconPng(std::to_string(om.monsterId())));
}

void DeleteNotificationForMonsterResurections(const RecordList<OwnedMonster>& userOwnedMonsters_list) {
  // Asks for each monster, with or without a notice. A notice whose monster has already left the
  // list is not reached.
  for (const auto& monster : userOwnedMonsters_list) Notifications::DeleteNotification(monster->monsterId());
}

}  // namespace fk::SystemNotificationManager
