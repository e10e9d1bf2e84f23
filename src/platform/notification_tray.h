#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/date_time.h"
#include "engine/event.h"
#include "engine/json_fwd.h"

namespace fk {

struct PhoneNotification {
  int id = 0;
  // By the phone's clock, in UTC.
  Ticks due = 0;
  std::string title;
  std::string message;
  std::string launchParams;
  std::string icon;
  // 0xRRGGBB
  int color = 0;
};

// The phone's notifications. One is pending until it falls due on the wall clock, whether or not the game is running
// then, and from there on it is showing.
class NotificationTray {
 public:
  // Replaces a pending one of the same id.
  void Schedule(PhoneNotification notification);
  void CancelPending(int id);
  void ClearShowing();

  // Both by the time at which they are due.
  const std::vector<PhoneNotification>& pending();
  const std::vector<PhoneNotification>& showing();

  // For the phone, which keeps the tray in its file.
  void MapJson(JsonMapper& json);
  // Removes a showing notification and gives it.
  std::optional<PhoneNotification> Take(int id);
  Event<> changed;

 private:
  void ShowWhatIsDue();

  std::vector<PhoneNotification> pending_;
  std::vector<PhoneNotification> showing_;
};

}  // namespace fk
