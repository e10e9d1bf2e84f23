/*
 * Keeps notifications in two lists and moves them from pending to showing by the wall clock. There
 * is no timer: ShowWhatIsDue runs when the tray is used, so even a plain read can raise the
 * changed event.
 */
#include "platform/notification_tray.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/json.h"

namespace fk {

// Boost.Describe knows just the members listed here, so a new field must be added to be seen
// through it.
BOOST_DESCRIBE_STRUCT(PhoneNotification, (), (id, due, title, message, launchParams, icon, color))

namespace {

bool EraseId(std::vector<PhoneNotification>& list, int id) {
  return std::erase_if(list, [id](const PhoneNotification& notification) { return notification.id == id; }) > 0;
}

}  // namespace

void NotificationTray::Schedule(PhoneNotification notification) {
  // Done before the id is erased, so one that has already fallen due goes to the showing list and
  // is not lost to its replacement.
  ShowWhatIsDue();
  EraseId(pending_, notification.id);
  // Keeps the list sorted by due time, which ShowWhatIsDue relies on; equal times stay in the
  // order they were scheduled.
  const auto place = std::ranges::upper_bound(pending_, notification.due, {}, &PhoneNotification::due);
  pending_.insert(place, std::move(notification));
  changed.Raise();
}

void NotificationTray::CancelPending(int id) {
  ShowWhatIsDue();
  if (EraseId(pending_, id)) changed.Raise();
}

void NotificationTray::ClearShowing() {
  if (showing().empty()) return;
  showing_.clear();
  changed.Raise();
}

std::optional<PhoneNotification> NotificationTray::Take(int id) {
  ShowWhatIsDue();
  const auto found = std::ranges::find(showing_, id, &PhoneNotification::id);
  if (found == showing_.end()) return std::nullopt;
  PhoneNotification taken = std::move(*found);
  showing_.erase(found);
  changed.Raise();
  return taken;
}

const std::vector<PhoneNotification>& NotificationTray::pending() {
  ShowWhatIsDue();
  return pending_;
}

const std::vector<PhoneNotification>& NotificationTray::showing() {
  ShowWhatIsDue();
  return showing_;
}

void NotificationTray::ShowWhatIsDue() {
  const auto firstToCome = std::ranges::upper_bound(pending_, WallClock::UtcNow().ticks, {}, &PhoneNotification::due);
  if (firstToCome == pending_.begin()) return;
  for (auto due = pending_.begin(); due != firstToCome; ++due) {
    // A reminder that falls due replaces a showing one with the same id.
    EraseId(showing_, due->id);
    showing_.push_back(std::move(*due));
  }
  pending_.erase(pending_.begin(), firstToCome);
  // Raised last, when both lists are complete, so a listener may read the tray.
  changed.Raise();
}

void NotificationTray::MapJson(JsonMapper& json) {
  json.Member("pending", pending_);
  json.Member("showing", showing_);
}

}  // namespace fk
