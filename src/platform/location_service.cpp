/*
 * Simulates the location service without a timer: CatchUp brings the state up to the present
 * whenever the service is started or asked for its status or reading. All times are unscaled, so
 * slowing or stopping the game's time does not hold it up.
 */
#include "platform/location_service.h"

#include "engine/clock.h"
#include "engine/singleton.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

constexpr double kInitializingSeconds = 0.5;
// The game smooths each reading from the start, so one a frame would keep the player from moving.
constexpr double kSecondsBetweenReadings = 1;
constexpr float kAccuracy = 5;  // Metres.

double Now() { return Singleton<Clock>().unscaledSeconds(); }

}  // namespace

LocationService& LocationService::instance() { return Singleton<LocationService>(); }

void LocationService::Start(float /*desiredAccuracy*/, float updateDistance) {
  // Comes first so that a failure that is already due is noticed, and this call can then start the
  // service again.
  CatchUp();
  if (status_ == LocationServiceStatus::Initializing || status_ == LocationServiceStatus::Running) return;
  status_ = LocationServiceStatus::Initializing;
  startTime_ = Now();
  updateDistance_ = updateDistance;
}

void LocationService::Stop() { status_ = LocationServiceStatus::Stopped; }

bool LocationService::isEnabledByUser() const { return SimulatedPhone::instance().locationOn(); }

LocationServiceStatus LocationService::status() {
  CatchUp();
  return status_;
}

const LocationReading& LocationService::lastReading() {
  CatchUp();
  return lastReading_;
}

void LocationService::CatchUp() {
  if (status_ == LocationServiceStatus::Stopped || status_ == LocationServiceStatus::Failed) return;
  if (Now() - startTime_ < kInitializingSeconds) return;

  const SimulatedPhone& phone = SimulatedPhone::instance();
  // Checked while running too, so switching location off fails a service that had readings.
  if (!phone.locationOn() || phone.permission(PhonePermission::Location) != PermissionState::Granted) {
    status_ = LocationServiceStatus::Failed;
    return;
  }

  // Measured from the full position and not from the reading, whose floats are coarser: near
  // latitude 54 they step by about 0.4 metres.
  const double moved = lastPosition_.MetresTo(phone.position());
  // With an update distance of 0, a phone that stands still gives no new reading.
  const bool isDue = Now() - lastReading_.timestamp >= kSecondsBetweenReadings && moved > 0 && moved >= updateDistance_;
  // The first reading after a start skips this test and is taken wherever the phone is.
  if (status_ == LocationServiceStatus::Running && !isDue) return;
  status_ = LocationServiceStatus::Running;
  lastPosition_ = phone.position();
  lastReading_ = {static_cast<float>(lastPosition_.latitude), static_cast<float>(lastPosition_.longitude), kAccuracy,
                  Now()};
}

}  // namespace fk
