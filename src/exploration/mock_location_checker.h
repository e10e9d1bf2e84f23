#pragma once

namespace fk {

// Asks the phone whether its position is faked. The map is closed to a player whose phone says so.
class MockLocationChecker {
 public:
  // Sets GPSWrapper::mockLocationStatus, which the wrapper acts on in the next frame.
  static void CheckForMockLocation();

  // The system's switch, and whether any application may use it.
  static bool IsMockLocationsEnabled();
  static bool IsMockLocationsRunning();

  // To four decimals.
  static bool IsTwoCoordinatesIsSamePlace(double lon, double lat, double lon2, double lat2);
};

}  // namespace fk
