/*
 * Derives the readings of the motion sensors from the one SimulatedPhone. The accelerometer
 * computes a sample at the first request in a frame and keeps it for later ones, while attitude
 * and heading are worked out at each call and fall back to the identity and 0 when off.
 */
#include "platform/sensors.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/singleton.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

// In g.
constexpr float kNoise = 0.01f;
// A share of the weight: while walking it swings between 0.85 and 1.15.
constexpr float kBob = 0.15f;
// By time and not by distance, or a run at ten times the pace would be a rattle.
constexpr float kBobsPerSecond = SimulatedPhone::kWalkingSpeed / SimulatedPhone::kStepLength;

}  // namespace

Quat SensorRotation(float screenTurn) {
  return AngleAxis(-90, kRight) * AngleAxis(180, kUp) * SimulatedPhone::instance().cameraRotation() *
         AngleAxis(-screenTurn, kForward);
}

Accelerometer& Accelerometer::instance() { return Singleton<Accelerometer>(); }

std::span<const AccelerationSample> Accelerometer::samples() {
  // The exchange marks this frame as sampled, so a second call in it returns the same sample with
  // the same noise.
  const std::int64_t lastFrame = std::exchange(sampledFrame_, Time::frame());
  if (lastFrame != sampledFrame_) {
    const SimulatedPhone& phone = SimulatedPhone::instance();
    const bool moved = std::exchange(metresWalked_, phone.metresWalked()) != phone.metresWalked();
    // After a gap in the sampling, the distance may have been covered long ago, so it counts as
    // walking only if the frame before was sampled too.
    const bool walking = moved && lastFrame + 1 == sampledFrame_;
    const float weight = walking ? 1 + kBob * std::sin(2 * kPi * kBobsPerSecond * Time::unscaled()) : 1;
    const float pitch = glm::radians(phone.pitch());

    // At pitch 0 this is (0, -1, 0) before the noise, and at 90 degrees (0, 0, -1).
    sample_ = {weight * Vec3(0, -std::cos(pitch), -std::sin(pitch)), Time::unscaledDelta()};
    for (int axis = 0; axis < 3; ++axis) sample_.acceleration[axis] += noise_.Range(-kNoise, kNoise);
  }
  return {&sample_, 1};
}

Gyroscope& Gyroscope::instance() { return Singleton<Gyroscope>(); }

Quat Gyroscope::attitude() const { return enabled ? SensorRotation(180) : Quat(); }

Compass& Compass::instance() { return Singleton<Compass>(); }

bool Compass::enabled() const {
  const SimulatedPhone::MotionSensors& sensors = SimulatedPhone::instance().motion;
  return wanted_ && (sensors.full || sensors.partial);
}

float Compass::heading() const { return enabled() ? SimulatedPhone::instance().heading() : 0; }

}  // namespace fk
