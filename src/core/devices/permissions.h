// The permissions that the game needs from the phone's user.
#pragma once

#include <string>

#include "core/devices/selection.h"
#include "engine/component.h"
#include "engine/event.h"

namespace fk::qrvPlugin::Permissions {

struct CrossPlatform {
  // The numbers of both are those that the plug-in speaks.
  enum class Permissions { WRITE_EXTERNAL_STORAGE, ACCESS_FINE_LOCATION, CAMERA };
  enum class PermissionStatus {
    GRANTED,
    // Can be requested.
    DENIED,
    // Only the phone's settings page helps.
    BLOCKEDORNEVERASKED,
    ERROR,
  };

  static PermissionStatus IsPermissionGranted(Permissions permission);
  // The answer, if there is one, comes later through AndroidPermissionGranter::permissionRequestCallback.
  static void RequestPermission(Permissions permission);
};

using Permission = CrossPlatform::Permissions;
using PermissionStatus = CrossPlatform::PermissionStatus;

// Asks the plug-in, and as a component receives its answers. It makes its own object when first needed.
class AndroidPermissionGranter : public Component {
 public:
  // The name of that object, to which the plug-in sends its messages.
  static constexpr char PERMISSION_GRANTER[] = "AndroidPermissionGranter";

  // Raised on the main thread with whether the request was granted. Handlers stay until their owners remove them.
  static Event<bool>& permissionRequestCallback();

  static void Initialize();
  static PermissionStatus IsPermissionGranted(Permission permission);
  // For the location it opens a settings page where a request would not help, and then no answer comes.
  static void RequestPermission(Permission permission);
  static void ShowAppSettings();
  static void ShowLocationSettings();

  void PermissionRequestCallbackInternal(const std::string& message);

  void OnCreate() override;
  void OnMessage(const std::string& method, const std::string& text) override;
};

// Grants everything on a device with a camera, and nothing on one without.
struct Fake {
  static PermissionStatus IsPermissionGranted(Permission permission);
  static void RequestPermission(Permission /*permission*/) {}
};

struct iOS {
  static PermissionStatus IsPermissionGranted(Permission /*permission*/) { return PermissionStatus::ERROR; }
  static void RequestPermission(Permission /*permission*/) {}
};

}  // namespace fk::qrvPlugin::Permissions
