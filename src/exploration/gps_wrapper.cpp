/*
 * Follows the phone's location service and passes position and status on to subscribers. The
 * static functions of GPSWrapper reach one Tracker, which the first start hooks into the frame
 * update. Each frame it polls the service: a new status is announced at once, while a new reading
 * becomes the target of a glide that announces the position frame by frame. Stopping is delayed
 * and a later start cancels it. The service is also restarted from here when it fails or stalls.
 */
#include "exploration/gps_wrapper.h"

#include <optional>
#include <utility>

#include "core/global_game_state_manager.h"
#include "core/manager_component.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "exploration/gps_status_handler.h"
#include "platform/location_service.h"

namespace fk {
namespace {

using Status = GPSWrapper::UnifiedLocationServiceStatus;
using MockStatus = GPSWrapper::MockLocationStatus;

constexpr float kDesiredAccuracyInMeters = 3;
constexpr float kUpdateDistanceInMeters = 1;
constexpr float kStopDelaySeconds = 5;
constexpr float kStallSeconds = 5;

// The two enumerations agree number for number.
Status ServiceStatus() { return static_cast<Status>(LocationService::instance().status()); }

void StartService() { LocationService::instance().Start(kDesiredAccuracyInMeters, kUpdateDistanceInMeters); }

// The state behind GPSWrapper, and its work of each frame.
class Tracker : public Object {
 public:
  void Start() {
    isDisabling_ = false;
    disableTimer_ = 0;
    mockStatus = MockStatus::Unknown;
    // Added on the first start only and kept through later stops. A second subscription would run
    // OnFrame twice a frame and make the timers count double.
    if (!std::exchange(isSubscribedToUpdate_, true)) ManagerComponent::instance().onUpdate.Add(this, &Tracker::OnFrame);
    // A service that is running or starting is not interrupted, so a start soon after a stop
    // request keeps it going. In other states, such as Failed, it is stopped before the new start.
    if (status_ != Status::Running && status_ != Status::Initializing) LocationService::instance().Stop();
    StartService();
    // Taken over without raising the event, so PollStatus reports only what changes from here on.
    status_ = ServiceStatus();
  }

  // Only marks the wish; CountDownToStop carries it out after five seconds unless Start comes
  // first. Asking again does not prolong the wait.
  void RequestStop() { isDisabling_ = true; }

  void Subscribe(const GPSWrapper::CoordinateHandler& handler) {
    onGPSCoordinateChanged.Add(handler);
    if (status_ == Status::Running) handler(position_.longitude, position_.latitude, accuracy_);
  }

  // The handler is called at once with the present status, so it need not wait for a change.
  void Subscribe(const GPSWrapper::StatusHandler& handler) {
    onGPSStatusChanged.Add(handler);
    handler(status_);
  }

  Event<double, double, float> onGPSCoordinateChanged;
  Event<Status> onGPSStatusChanged;
  MockStatus mockStatus = MockStatus::Unknown;

 private:
  void OnFrame() {
    // Comes before WatchForStall, which then finds NotInitialized after a stop and does not start
    // the service again.
    CountDownToStop();
    Glide();
    WatchForStall();
    // While the location is mocked, neither status nor readings are polled. A glide already under
    // way still finishes, since Glide ran above.
    if (mockStatus == MockStatus::Mocked) return TurnPlayerAway();
    if (!LocationService::instance().isEnabledByUser()) return;
    PollStatus();
    if (ServiceStatus() == Status::Running) PollReading();
  }

  void CountDownToStop() {
    if (!isDisabling_) return;
    disableTimer_ += Time::delta();
    if (disableTimer_ < kStopDelaySeconds) return;
    disableTimer_ = 0;
    isDisabling_ = false;
    LocationService::instance().Stop();
    mockStatus = MockStatus::Unknown;
    initializeTimer_ = 0;
    status_ = Status::NotInitialized;
  }

  void Glide() {
    if (!glideSeconds_) return;
    // The share is taken before the time is advanced, so the first frame of a glide announces its
    // starting point.
    const double share = glm::smoothstep(0.0f, 1.0f, *glideSeconds_ / GPSWrapper::SECONDS_TO_LERP_POSITION);
    position_ = {GPSWrapper::LerpAngle(glideStart_.latitude, glideTarget_.latitude, share),
                 GPSWrapper::LerpAngle(glideStart_.longitude, glideTarget_.longitude, share)};
    *glideSeconds_ += Time::delta();
    if (*glideSeconds_ >= GPSWrapper::SECONDS_TO_LERP_POSITION) {
      glideSeconds_.reset();
      // Lands exactly on the target however long the last frame was. It also undoes the overrun of
      // LerpAngle: a glide from longitude 179 to -179 passes through 181 and ends at -179.
      position_ = glideTarget_;
    }
    AnnouncePosition();
  }

  void WatchForStall() {
    // NotInitialized is left out, so a service that was stopped on purpose stays stopped.
    if (status_ != Status::Initializing && status_ != Status::Failed) return;
    initializeTimer_ += Time::delta();
    if (initializeTimer_ < kStallSeconds) return;
    // Counting starts afresh, so the restart is repeated every five seconds while the status stays
    // the same.
    initializeTimer_ = 0;
    GPSWrapper::RestartGPS();
  }

  void TurnPlayerAway() {
    // Runs every frame while the location is mocked, so the open dialog guards against a second
    // one. If it is closed and the location is still mocked, the next frame sends the player away
    // again.
    if (mockLocationDialog_) return;
    GlobalGameStateManager::instance().stateMessage = TStateMessage::ShowFightTypeSelectScreen;
    // Differs from Running, so when polling resumes with a running service, PollStatus sees a
    // change and subscribers are told.
    status_ = Status::Initializing;
    GPSStatusHandler::HideProgressDialog();
    GPSStatusHandler::HideFailDialog();
    mockLocationDialog_ = DialogsManager::instance().ShowMockLocations({this, [this] {
                                                                          mockLocationDialog_ = nullptr;
                                                                          return true;
                                                                        }});
  }

  void PollStatus() {
    if (ServiceStatus() == status_) return;
    if (ServiceStatus() == Status::Failed && status_ == Status::Running) {
      // A failure while running gets one immediate restart. If that takes the service out of
      // Failed, the failure is not announced, and the next frame compares the new status instead.
      GPSWrapper::RestartGPS();
      if (ServiceStatus() != Status::Failed) return;
    }
    StatusUpdated(ServiceStatus());
  }

  void PollReading() {
    const LocationReading reading = LocationService::instance().lastReading();
    const Vec3 values(reading.longitude, reading.latitude, reading.horizontalAccuracy);
    // Skipped only if longitude, latitude and accuracy all equal the last reading; a change of
    // accuracy alone still gets through.
    if (std::exchange(lastReading_, values) == values) return;
    CoordinateUpdated(reading.latitude, reading.longitude, reading.horizontalAccuracy);
  }

  void CoordinateUpdated(double lat, double lon, float accuracy) {
    accuracy_ = accuracy;
    const GeoPoint reading{lat, lon};
    // The first reading is taken over directly, as there is no real position yet to glide from.
    if (!GPSWrapper::IsFix(position_.latitude)) {
      position_ = reading;
      AnnouncePosition();
    } else if (reading != glideTarget_) {
      // A reading that arrives during a glide starts a new one from the point reached so far, so
      // the position does not jump.
      glideStart_ = position_;
      glideTarget_ = reading;
      glideSeconds_ = 0;
    }
  }

  void StatusUpdated(Status status) {
    // Gives each start its full five seconds before WatchForStall steps in.
    if (status == Status::Initializing) initializeTimer_ = 0;
    // Stored before the event is raised, so a handler that subscribes another one during the event
    // passes it the new status.
    const Status previous = std::exchange(status_, status);
    onGPSStatusChanged.Raise(status);
    // A restart brings no new reading to a player who stands still.
    const bool resumed = previous != Status::Running && status == Status::Running;
    if (resumed && GPSWrapper::IsFix(position_.latitude)) AnnouncePosition();
  }

  void AnnouncePosition() const { onGPSCoordinateChanged.Raise(position_.longitude, position_.latitude, accuracy_); }

  Status status_ = Status::NotInitialized;
  bool isSubscribedToUpdate_ = false;
  bool isDisabling_ = false;
  float disableTimer_ = 0;
  float initializeTimer_ = 0;
  Ref<IDialog> mockLocationDialog_;

  // The position is never reset, not even by a stop.
  GeoPoint position_{GPSWrapper::kNoFix, GPSWrapper::kNoFix};
  float accuracy_ = 999999;
  Vec3 lastReading_;
  GeoPoint glideStart_;
  GeoPoint glideTarget_;
  // Absent while the position rests.
  std::optional<float> glideSeconds_;
};

}  // namespace

void GPSWrapper::StartGPS() { Singleton<Tracker>().Start(); }

void GPSWrapper::StopGPS() { Singleton<Tracker>().RequestStop(); }

// Touches only the service. The tracker's status, position and pending stop stay as they are, and
// the effect shows up when PollStatus next compares.
void GPSWrapper::RestartGPS() {
  LocationService::instance().Stop();
  StartService();
}

void GPSWrapper::AddOnGPSCoordinateChanged(CoordinateHandler handler) { Singleton<Tracker>().Subscribe(handler); }

void GPSWrapper::RemoveOnGPSCoordinateChanged(const CoordinateHandler& handler) {
  Singleton<Tracker>().onGPSCoordinateChanged.Remove(handler);
}

void GPSWrapper::AddOnGPSStatusChanged(StatusHandler handler) { Singleton<Tracker>().Subscribe(handler); }

void GPSWrapper::RemoveOnGPSStatusChanged(const StatusHandler& handler) {
  Singleton<Tracker>().onGPSStatusChanged.Remove(handler);
}

// A reference, so callers can set the result of their check; OnFrame acts on it in its next pass.
// Start and the delayed stop set it back to Unknown.
MockStatus& GPSWrapper::mockLocationStatus() { return Singleton<Tracker>().mockStatus; }

}  // namespace fk
