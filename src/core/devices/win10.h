// The services that a Windows 10 build would have. In this one they have no effect. An image is the bytes of its file.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace fk::qrvPlugin::Native {

struct Win10GeofenceBackgroundTask {
  static constexpr char foregroundAppFileName[] = "ForegroundApp.txt";
  static constexpr char sharedInfoFileName[] = "SharedInfo.txt";

  // A heading, followed by the errors since it was cleared. As nothing runs, there are never any.
  static std::string ErrorList() { return "Errors:"; }
  static void ClearErrorList() {}

  static bool IsAlreadyRegistered() { return false; }
  static void RegisterBackgroundTask() {}
  static void UnregisterBackgroundTask() {}
  static void ShowNotificationsOnBackgroundTask(bool /*toEnable*/) {}

  static void PushForegroundTextInfoToLocalStorage(std::string_view /*messages*/, std::string_view /*fileName*/) {}
  static void SaveSharedInfo(std::string_view /*title*/, std::string_view /*noMonsterImagePath*/,
                             std::string_view /*noMonsterMessage*/, std::string_view /*singleMonsterMessage*/,
                             std::string_view /*twoMonsterMessage*/, std::string_view /*multipleMonstersMessage*/) {}
  static std::string GetGeofenceTextInfoFromLocalStorage(std::string_view /*fileName*/) { return {}; }
};

struct Win10HardwareChecker {
  static bool IsHardwareButtonsPressent() { return false; }
  static bool IsGyroAvailable() { return false; }
};

class Win10LiveTile {
 public:
  struct Picture {
    std::string_view image;
    std::string_view fileName;
  };

  void SetBadge(bool /*isGlyph*/, std::string_view /*value*/) {}
  void ClearBadge() {}
  void SetBadgeAndSendBadgeToLockScreen() {}

  void AddAdaptiveNotifiaction(std::string_view /*tag*/, bool /*displayName*/, int /*expirationInMin*/,
                               std::string_view /*headerText*/, std::string_view /*bodyText1*/,
                               std::string_view /*bodyText2*/, Picture /*small*/, Picture /*medium*/, Picture /*wide*/,
                               Picture /*large*/) {}
  void ClearAllNotifications() {}
  std::vector<std::string> GetAllNotifications() const { return {}; }
};

}  // namespace fk::qrvPlugin::Native
