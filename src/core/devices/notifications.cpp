/*
 * Schedules, cancels and clears notifications through static methods of a Java class. A request
 * enters at CrossPlatform::CreateNotification(), which converts the colour and passes it to the
 * selected platform; the Android one adds the shared title and fixed settings, and
 * SendNotification() converts the values into the form Java takes. The title is read when a
 * request is made, so it has to be set before that.
 */
#include "core/devices/notifications.h"

#include "engine/singleton.h"
#include "platform/bridge/java_object.h"
#include "platform/device.h"

namespace fk {

void LocalNotification::SendNotification(int id, std::int64_t delay, const std::string& title,
                                         const std::string& message, NotificationColor bgColor,
                                         const std::string& launchParams, bool sound, bool vibrate, bool lights,
                                         const std::string& bigIcon, const std::string& smallIcon,
                                         const std::string& channel, const std::vector<std::string>& actions) {
  // Packs the colour as 0xRRGGBB and drops alpha: 255, 128, 0 becomes 0xFF8000.
  const int rgb = bgColor[0] << 16 | bgColor[1] << 8 | bgColor[2];
  // With no actions Java gets an empty object reference instead of a list of length zero.
  const JavaValue actionList = actions.empty() ? JavaValue(JavaObject()) : JavaValue(actions);
  JavaClass(fullClassName)
      .CallStatic("SetNotification", id, delay * 1000, title, message, message, launchParams, int{sound}, int{vibrate},
                  int{lights}, bigIcon, smallIcon, rgb, Device::applicationIdentifier(), channel, actionList);
}

void LocalNotification::CancelNotification(int id) {
  // The id must be the one that was given to SendNotification().
  JavaClass(fullClassName).CallStatic("CancelPendingNotification", id);
}

void LocalNotification::ClearNotifications() { JavaClass(fullClassName).CallStatic("ClearShowingNotifications"); }

namespace qrvPlugin::Notifications {
namespace {

// A type of its own, so that the singleton holds this title and not just any string.
struct Title {
  std::string text;
};

}  // namespace

std::string& Android::notificationTitle() { return Singleton<Title>().text; }

void Android::CreateNotification(int notificationID, std::string_view /*notificationTag*/,
                                 std::string_view /*notificationGroup*/, const std::string& notificationMessage,
                                 int timeInSeconds, NotificationColor color, std::string_view /*folderName*/,
                                 std::string_view /*imageStream*/, const std::string& imageName,
                                 const std::string& launchParams, std::string_view /*alertActionCaption*/) {
  // Sound, vibration and lights are always on, and the image name serves as the small icon. The
  // tag, the group, the folder, the image bytes and the caption are not used.
  LocalNotification::SendNotification(notificationID, timeInSeconds, notificationTitle(), notificationMessage, color,
                                      launchParams, true, true, true, "", imageName, "default", {});
}

void CrossPlatform::CreateNotification(int notificationID, std::string_view notificationTag,
                                       std::string_view notificationGroup, const std::string& notificationMessage,
                                       int timeInSeconds, std::string_view folderName, std::string_view imageStream,
                                       const std::string& imageName, Color color, const std::string& launchParams,
                                       std::string_view alertActionCaption) {
  // The colour moves from behind the image name to behind the time, which is where the platform's
  // version expects it.
  Selected::CreateNotification(notificationID, notificationTag, notificationGroup, notificationMessage, timeInSeconds,
                               color.ToBytes(), folderName, imageStream, imageName, launchParams, alertActionCaption);
}

}  // namespace qrvPlugin::Notifications

}  // namespace fk
