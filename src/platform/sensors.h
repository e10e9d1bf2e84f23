// The phone's own motion sensors. The phone is held in landscape left.
#pragma once

#include <cstdint>
#include <span>

#include "engine/math.h"
#include "engine/random.h"

namespace fk {

// How the phone is turned, in the axes of a sensor that sits at that angle to the screen.
Quat SensorRotation(float screenTurn);

struct AccelerationSample {
  // In g: x to the right of the screen, y up it, z out of it.
  Vec3 acceleration;
  float deltaTime = 0;
};

// Gravity, the bob of walking, and a little noise on every axis, as no real sensor is ever still.
class Accelerometer {
 public:
  static Accelerometer& instance();

  Vec3 acceleration() { return samples().back().acceleration; }
  // Those of this frame: always one.
  std::span<const AccelerationSample> samples();

 private:
  RandomGenerator noise_{1};
  AccelerationSample sample_;
  std::int64_t sampledFrame_ = -1;
  double metresWalked_ = 0;
};

class Gyroscope {
 public:
  static Gyroscope& instance();

  bool enabled = false;
  // In the sensor's own axes. The identity while it is off.
  Quat attitude() const;
};

class Compass {
 public:
  static Compass& instance();

  // A phone without motion sensors has no compass to enable.
  bool enabled() const;
  void SetEnabled(bool enabled) { wanted_ = enabled; }
  // Degrees clockwise from north; 0 while it is off.
  float heading() const;

 private:
  bool wanted_ = false;
};

}  // namespace fk
