#pragma once

#include "engine/delegate.h"
#include "engine/math.h"

namespace fk {

class Place;

// The one place where the game talks to the phone's location service. It delivers the position as events, gliding to
// each new reading over two seconds, restarts a service that stalls, and sends a player with a faked position away.
// It also has the geodesy. Angles are degrees, and the longitude comes first unless a name says otherwise.
class GPSWrapper {
 public:
  enum class UnifiedLocationServiceStatus { NotInitialized, Initializing, Running, Failed };
  // Unknown: not checked since the service was last started or stopped.
  enum class MockLocationStatus { Unknown, NotMocked, Mocked };

  // The accuracy is in metres.
  using CoordinateHandler = Delegate<void(double longitude, double latitude, float accuracy)>;
  using StatusHandler = Delegate<void(UnifiedLocationServiceStatus)>;

  static constexpr float SECONDS_TO_LERP_POSITION = 2;
  // Both coordinates before the first reading.
  static constexpr double kNoFix = 9999;
  static bool IsFix(double latitude) { return latitude < 360; }

  // A stop takes effect after five seconds, unless a start comes first, so screens can hand the service over.
  static void StartGPS();
  static void StopGPS();
  static void RestartGPS();

  // While the service is running a new handler is called at once, possibly with kNoFix.
  static void AddOnGPSCoordinateChanged(CoordinateHandler handler);
  static void RemoveOnGPSCoordinateChanged(const CoordinateHandler& handler);
  // A new handler is told the status at once.
  static void AddOnGPSStatusChanged(StatusHandler handler);
  static void RemoveOnGPSStatusChanged(const StatusHandler& handler);

  static MockLocationStatus& mockLocationStatus();

  // Kilometres along a great circle.
  static double WorldDistance(double originLon, double originLat, double destinationLon, double destinationLat);
  static double WorldDistance(const Place& point1, const Place& point2);
  static double WorldDistance(const Place& point1, double toLon, double toLat);
  static float WorldDistance(Vec2 point1, Vec2 point2);
  // From 0 (north) up to 360, clockwise.
  static double AzimuthTowards(double originLon, double originLat, double destinationLon, double destinationLat);
  static double KilometersToLongitudeDelta(double atLatitude, double kilometers);
  static float GetLongitude(Vec2 point) { return point.x; }
  static float GetLatitude(Vec2 point) { return point.y; }

  // The short way round. The result is not normalised.
  static double LerpAngle(double a, double b, double t);
  static double Repeat(double t, double length);
  static double Clamp01(double value) { return std::clamp(value, 0.0, 1.0); }
};

}  // namespace fk
