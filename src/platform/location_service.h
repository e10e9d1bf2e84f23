#pragma once

#include "platform/geo_point.h"

namespace fk {

enum class LocationServiceStatus { Stopped, Initializing, Running, Failed };

struct LocationReading {
  float latitude = 0;
  float longitude = 0;
  // Metres.
  float horizontalAccuracy = 0;
  // The unscaled time at which it was taken.
  double timestamp = 0;
};

// The phone's location service. It initialises for half a second, and then has a reading; it takes another at most
// once a second, and only after the phone has moved by the update distance. Without the location switch and the
// permission it fails, until it is started again.
class LocationService {
 public:
  static LocationService& instance();

  // Changes nothing while it is initialising or running. Both values are in metres.
  void Start(float desiredAccuracy, float updateDistance);
  void Stop();

  bool isEnabledByUser() const;
  LocationServiceStatus status();
  // All zero before the first one.
  const LocationReading& lastReading();

 private:
  void CatchUp();

  LocationServiceStatus status_ = LocationServiceStatus::Stopped;
  double startTime_ = 0;
  float updateDistance_ = 0;
  GeoPoint lastPosition_;
  LocationReading lastReading_;
};

}  // namespace fk
