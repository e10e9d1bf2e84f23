// Local notifications, which the phone shows at a later time whether or not the game is running. An image is the bytes
// of its file.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/selection.h"
#include "engine/math.h"

namespace fk {

// Red, green, blue, alpha.
using NotificationColor = std::array<std::uint8_t, 4>;

// Hands requests to the phone's notification manager.
struct LocalNotification {
  static constexpr char fullClassName[] = "com.qrvplugin.notifications.NotificationManager";
  static constexpr char actionClassName[] = "com.qrvplugin.notifications.NotificationAction";

  // The delay is in seconds. Actions are given by their captions; the game attaches none.
  static void SendNotification(int id, std::int64_t delay, const std::string& title, const std::string& message,
                               NotificationColor bgColor, const std::string& launchParams, bool sound, bool vibrate,
                               bool lights, const std::string& bigIcon, const std::string& smallIcon,
                               const std::string& channel, const std::vector<std::string>& actions);
  // Drops one that is not showing yet.
  static void CancelNotification(int id);
  // Empties the tray.
  static void ClearNotifications();
};

namespace qrvPlugin::Notifications {

struct Android {
  // The title of every notification. Empty until start-up sets it.
  static std::string& notificationTitle();

  static bool IsNotificationsSupported() { return true; }
  static void CreateNotification(int notificationID, std::string_view notificationTag,
                                 std::string_view notificationGroup, const std::string& notificationMessage,
                                 int timeInSeconds, NotificationColor color, std::string_view folderName,
                                 std::string_view imageStream, const std::string& imageName,
                                 const std::string& launchParams, std::string_view alertActionCaption);
  static void DeleteNotification(int notificationID) { LocalNotification::CancelNotification(notificationID); }
  static void RemoveBadgeNumber() {}
};

struct Fake {
  static bool IsNotificationsSupported() { return false; }
  static void CreateNotification(const auto&...) {}
  static void DeleteNotification(int /*notificationID*/) {}
  static void RemoveBadgeNumber() {}
};

struct Win10 : Fake {
  static bool IsNotificationsSupported() { return true; }
};

struct iOS : Win10 {
  static void SetIconBadgeNumber(int /*number*/) {}
  static void RegisterNotifications() {}
};

struct CrossPlatform : Selected {
  // Shows in `timeInSeconds`. The launch parameters come back to the game when it is opened from the notification.
  static void CreateNotification(int notificationID, std::string_view notificationTag,
                                 std::string_view notificationGroup, const std::string& notificationMessage,
                                 int timeInSeconds, std::string_view folderName, std::string_view imageStream,
                                 const std::string& imageName, Color color, const std::string& launchParams,
                                 std::string_view alertActionCaption);
};

}  // namespace qrvPlugin::Notifications

namespace qrvPlugin::Native {

// This phone finds a notification's picture by its name, so none has to be stored.
struct ImageToLocalStorageSaver {
  static void SaveImage(std::string_view /*folderName*/, std::string_view /*file*/, std::string_view /*fileName*/) {}
  static void DeleteAllImagesInFolder(std::string_view /*folderName*/) {}
};

}  // namespace qrvPlugin::Native

}  // namespace fk
