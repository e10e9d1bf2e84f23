// The interface to a background service that watches zones around places. No phone that the game is built for has the
// service, so nothing has an effect and no zone is ever registered. An image is the bytes of its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/devices/selection.h"
#include "engine/date_time.h"

namespace fk::qrvPlugin::Geofencing {

struct Fake {
  static void StartGeofenceBackgroundService(bool /*locationSupported*/) {}
  static void StopGeofenceBackgroundService() {}
  static void EnableGeofenceBackgroundService() {}
  static void DisableGeofenceBackgroundService() {}

  // What the notification of any zone shows, by the number of monsters in it.
  static void SetSharedGeofenceInformation(std::string_view /*imageName*/, std::string_view /*title*/,
                                           std::string_view /*noMonsterImage*/, std::string_view /*noMonsterImageName*/,
                                           std::string_view /*noMonsterMessage*/,
                                           std::string_view /*singleMonsterMessage*/,
                                           std::string_view /*twoMonsterMessage*/,
                                           std::string_view /*multipleMonstersMessage*/) {}

  static void CreateGeofence(std::string_view /*key*/, double /*longitude*/, double /*latitude*/, double /*radius*/,
                             int /*dwellTime*/, DateTime /*startTime*/, std::int64_t /*duration*/,
                             std::string_view /*name*/, std::string_view /*nameAfterWeek*/, int /*year*/, int /*month*/,
                             int /*day*/, std::string_view /*image*/, std::string_view /*imageName*/,
                             std::string_view /*imageAfterWeek*/, std::string_view /*imageNameAfterWeek*/) {}
  static void RemoveAllGeofencesInRange(int /*minKey*/, int /*maxKey*/) {}
  static void RemoveAllGeofences() {}
  static void PrintAllGeofences() {}
  static std::vector<std::string> GetAllGeofencesIds() { return {}; }
};

struct Android : Fake {};

struct iOS {};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::Geofencing
