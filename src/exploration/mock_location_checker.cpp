/*
 * Puts two yes-or-no questions to a Java class on the phone and stores the verdict in the status
 * that GPSWrapper holds. Both questions go through one shared Plugin object. The coordinate
 * comparison stands apart and uses none of this.
 */
#include "exploration/mock_location_checker.h"

#include <cmath>

#include "engine/singleton.h"
#include "exploration/gps_wrapper.h"
#include "platform/bridge/java_object.h"

namespace fk {
namespace {

struct Plugin {
  bool Ask(std::string_view question) const { return checker.CallStatic<bool>(question, activity); }

  JavaObject activity = CurrentActivity();
  JavaClass checker{"com.qrvplugin.mocklocations.MockLocationChecker"};
};

}  // namespace

void MockLocationChecker::CheckForMockLocation() {
  using enum GPSWrapper::MockLocationStatus;
  GPSWrapper::mockLocationStatus() = Unknown;
  // Both answers must be true for Mocked. When the first is false, the second question is not
  // asked.
  GPSWrapper::mockLocationStatus() = IsMockLocationsEnabled() && IsMockLocationsRunning() ? Mocked : NotMocked;
}

bool MockLocationChecker::IsMockLocationsEnabled() { return Singleton<Plugin>().Ask("isMockSettingsON"); }

bool MockLocationChecker::IsMockLocationsRunning() { return Singleton<Plugin>().Ask("areThereMockPermissionApps"); }

bool MockLocationChecker::IsTwoCoordinatesIsSamePlace(double lon, double lat, double lon2, double lat2) {
  // One step is 0.0001 degrees, about 11 metres of latitude. 25.27971 and 25.27974 both round to
  // 252797, while 25.27976 gives 252798.
  const auto rounded = [](double degrees) { return std::round(degrees * 1e4); };
  return rounded(lon) == rounded(lon2) && rounded(lat) == rounded(lat2);
}

}  // namespace fk
