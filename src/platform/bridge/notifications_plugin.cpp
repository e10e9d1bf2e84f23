/*
 * Defines the plug-in class through which the game schedules, cancels and clears notifications in
 * the simulated phone's tray.
 */
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/clock.h"
#include "platform/bridge/java_bridge.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

// A century, which keeps the due time from overflowing.
constexpr std::int64_t kLongestDelayMs = 36'500 * (kTicksPerDay / kTicksPerMillisecond);

NotificationTray& Tray() { return SimulatedPhone::instance().notifications; }

// The unnamed parameters have no effect but must stay, since a call is matched by its complete
// list of argument types.
void SetNotification(int id, std::int64_t delayMs, std::string title, std::string message, std::string /*ticker*/,
                     std::string launchParams, int /*sound*/, int /*vibrate*/, int /*lights*/,
                     std::string /*largeIcon*/, std::string smallIcon, int color, std::string /*application*/,
                     std::string /*channel*/, std::vector<std::string> /*actions*/) {
  // The clamp comes before the multiplication, so that the product stays in range. A negative
  // delay, such as -5, becomes 0 and makes the notification due now.
  const Ticks delay = std::clamp<std::int64_t>(delayMs, 0, kLongestDelayMs) * kTicksPerMillisecond;
  Tray().Schedule({id, WallClock::UtcNow().ticks + delay, title, message, launchParams, smallIcon, color});
}

}  // namespace

void DefineNotificationsPlugin(JavaBridge& bridge) {
  bridge.Define("com.qrvplugin.notifications.NotificationManager")
      .Static("SetNotification", SetNotification)
      .Static("CancelPendingNotification", [](int id) { Tray().CancelPending(id); })
      .Static("ClearShowingNotifications", [] { Tray().ClearShowing(); });
}

}  // namespace fk
