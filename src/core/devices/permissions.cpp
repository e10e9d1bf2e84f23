#include "core/devices/permissions.h"

#include <optional>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "platform/bridge/java_object.h"
#include "platform/device.h"
#include "platform/location_service.h"

namespace fk::qrvPlugin::Permissions {
namespace {

struct State {
  Ref<AndroidPermissionGranter> instance;
  Event<bool> permissionRequestCallback;
  // Present once initialised.
  std::optional<JavaClass> permissionGranterClass;
  JavaObject activity;
};

// Every method of the plug-in takes the activity first.
template <class R = void, class... Args>
R CallPlugin(const char* method, Args... args) {
  State& state = Singleton<State>();
  if (!state.permissionGranterClass) AndroidPermissionGranter::Initialize();
  return state.permissionGranterClass->CallStatic<R>(method, state.activity, args...);
}

}  // namespace

PermissionStatus CrossPlatform::IsPermissionGranted(Permissions permission) {
  return Selected::IsPermissionGranted(permission);
}

void CrossPlatform::RequestPermission(Permissions permission) { Selected::RequestPermission(permission); }

Event<bool>& AndroidPermissionGranter::permissionRequestCallback() {
  return Singleton<State>().permissionRequestCallback;
}

void AndroidPermissionGranter::OnCreate() {
  Singleton<State>().instance = this;
  object().KeepAcrossScenes();
  object().name = PERMISSION_GRANTER;
}

void AndroidPermissionGranter::Initialize() {
  State& state = Singleton<State>();
  if (!state.instance) NewObject(PERMISSION_GRANTER).Add<AndroidPermissionGranter>();
  state.activity = CurrentActivity();
  state.permissionGranterClass.emplace("com.qrvplugin.permissions.Permissions");
}

PermissionStatus AndroidPermissionGranter::IsPermissionGranted(Permission permission) {
  return PermissionStatus{CallPlugin<int>("permissionGranted", static_cast<int>(permission))};
}

void AndroidPermissionGranter::RequestPermission(Permission permission) {
  if (permission == Permission::ACCESS_FINE_LOCATION) {
    switch (IsPermissionGranted(permission)) {
      case PermissionStatus::GRANTED:
        if (!LocationService::instance().isEnabledByUser()) ShowLocationSettings();
        return;
      case PermissionStatus::DENIED: break;
      case PermissionStatus::BLOCKEDORNEVERASKED: return ShowAppSettings();
      default: return LogWarning("Should not happen");
    }
  }
  CallPlugin("grantPermission", static_cast<int>(permission));
}

void AndroidPermissionGranter::ShowAppSettings() { CallPlugin("openAppSettings"); }
void AndroidPermissionGranter::ShowLocationSettings() { CallPlugin("openLocationSettings"); }

void AndroidPermissionGranter::OnMessage(const std::string& method, const std::string& text) {
  if (method == "PermissionRequestCallbackInternal") PermissionRequestCallbackInternal(text);
}

void AndroidPermissionGranter::PermissionRequestCallbackInternal(const std::string& message) {
  permissionRequestCallback().Raise(message == "true");
}

PermissionStatus Fake::IsPermissionGranted(Permission /*permission*/) {
  if (!Device::cameraNames().empty()) return PermissionStatus::GRANTED;
  LogWarning("Warning: WEBCAM PERMISSION DISABLED");
  return PermissionStatus::DENIED;
}

}  // namespace fk::qrvPlugin::Permissions
