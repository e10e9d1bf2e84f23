/*
 * Tests the position and step readings on a simulated phone and a clock that the tests move
 * themselves. The fixtures subscribe first and start the service or counter afterwards, so that
 * early announcements are recorded too. Each test then changes the phone, lets time pass and
 * compares the recorded lists with what should have been announced.
 */
#include "core/manager_component.h"
#include "engine/clock.h"
#include "exploration/gps_wrapper.h"
#include "exploration/pedometer_manager.h"
#include "platform/location_service.h"
#include "platform/simulated_phone.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Status = GPSWrapper::UnifiedLocationServiceStatus;
using testing::ElementsAre;

TEST(Geodesy, MeasuresDistancesAndBearings) {
  // Arguments go longitude before latitude, and the result is in kilometres. Here about 72.8 m
  // east and 86.5 m north make 113.1 m.
  EXPECT_NEAR(GPSWrapper::WorldDistance(25.2872, 54.6845, 25.288333, 54.685278), 0.1131, 0.0001);
  EXPECT_NEAR(GPSWrapper::WorldDistance(Vec2(0, 0), Vec2(1, 0)), 111.195, 0.001);
  // At latitude 60 a degree of longitude is half as long as at the equator, so 111.195 km spans 2
  // degrees.
  EXPECT_NEAR(GPSWrapper::KilometersToLongitudeDelta(60, 111.195), 2, 0.0001);
  EXPECT_NEAR(GPSWrapper::AzimuthTowards(10, 0, 11, 0), 90, 1e-4);
  EXPECT_NEAR(GPSWrapper::AzimuthTowards(10, 0, 9, 0), 270, 1e-4);
  EXPECT_EQ(GPSWrapper::AzimuthTowards(10, 0, 10, 1), 0);
  // Takes the short way across 180: from 179 to 181, three quarters along, is 180.5. The result is
  // not wrapped back to a negative angle.
  EXPECT_DOUBLE_EQ(GPSWrapper::LerpAngle(179, -179, 0.75), 180.5);
}

class Location : public EngineTest {
 public:
  Location() {
    phone.SetPermission(PhonePermission::Location, PermissionState::Granted);
    phone.JumpTo({54.5, 25.25});
    GPSWrapper::AddOnGPSCoordinateChanged([this](double, double lat, float) { latitudes.push_back(lat); });
    GPSWrapper::AddOnGPSStatusChanged([this](Status status) { statuses.push_back(status); });
    GPSWrapper::StartGPS();
    StepSeconds(2);
  }

  static bool isServiceRunning() { return LocationService::instance().status() == LocationServiceStatus::Running; }

  SimulatedPhone& phone = SimulatedPhone::instance();
  std::vector<double> latitudes;
  std::vector<Status> statuses;
};

TEST_F(Location, TheFirstReadingArrivesAtOnceAndLaterOnesGlideIn) {
  EXPECT_THAT(statuses, ElementsAre(Status::NotInitialized, Status::Running));
  EXPECT_THAT(latitudes, ElementsAre(54.5));

  phone.JumpTo({54.75, 25.25});
  StepSeconds(4);
  ASSERT_NEAR(latitudes.size(), 1 + 120, 1);
  EXPECT_TRUE(std::ranges::is_sorted(latitudes));
  // The glide eases in and out over 120 readings. Its first one still has the old value, so index
  // 31 is a quarter of the way: 3 * 0.25^2 - 2 * 0.25^3 = 0.15625.
  EXPECT_NEAR(latitudes[1 + 30], 54.5 + 0.25 * 0.15625, 1e-4);
  EXPECT_EQ(latitudes.back(), 54.75);
}

TEST_F(Location, AStopWaitsFiveSecondsForTheNextScreen) {
  GPSWrapper::StopGPS();
  StepSeconds(4.5);
  // The start cancels the pending stop, and the stop after it counts from zero: 9 seconds after
  // the first stop the service still runs.
  GPSWrapper::StartGPS();
  GPSWrapper::StopGPS();
  StepSeconds(4.5);
  EXPECT_TRUE(isServiceRunning());

  // A repeated stop does not begin the count again: 4.5 seconds plus 1 pass the limit of five.
  GPSWrapper::StopGPS();
  StepSeconds(1);
  EXPECT_FALSE(isServiceRunning());
  EXPECT_EQ(statuses.size(), 2u);

  GPSWrapper::StartGPS();
  StepSeconds(1);
  EXPECT_THAT(latitudes, ElementsAre(54.5, 54.5)) << "the kept position is announced again";
}

TEST_F(Location, AFailedServiceIsRestartedUntilItRuns) {
  phone.SetPermission(PhonePermission::Location, PermissionState::Denied);
  StepSeconds(2);
  EXPECT_EQ(statuses.back(), Status::Failed);

  phone.SetPermission(PhonePermission::Location, PermissionState::Granted);
  StepSeconds(6);
  EXPECT_EQ(statuses.back(), Status::Running);
}

class Steps : public EngineTest {
 public:
  Steps() {
    ManagerComponent::instance().Init();
    Step(3);
    pedometer.Init(1000, 100, onSet, {}, {});
    // The second Init must not lead to double reports; the test of the minute expects exactly one.
    pedometer.Init(1000, 100, onSet, {}, {});
    Step(2);
    reports.clear();
  }

  static void Walk(int steps) {
    SimulatedPhone& phone = SimulatedPhone::instance();
    phone.SetStepCounter(phone.stepCounter() + steps);
  }

  void PauseAndWalk(int seconds, int steps) {
    pedometer.OnApplicationFocusOrUnpause(false);
    Singleton<Clock>().Move(seconds * kTicksPerSecond);
    Walk(steps);
    pedometer.OnApplicationFocusOrUnpause(true);
    Step(2);
  }

  PedometerManager& pedometer = PedometerManager::instance();
  std::vector<std::pair<int, int>> reports;
  const PedometerManager::StepsSet onSet = [this](auto total, auto active) { reports.emplace_back(total, active); };
};

TEST_F(Steps, AreReportedOnceAMinute) {
  // As at start-up, where waking is announced without a pause.
  pedometer.OnApplicationFocusOrUnpause(true);
  Step(2);
  reports.clear();

  Walk(40);
  StepSeconds(59);
  EXPECT_THAT(reports, testing::IsEmpty());
  StepSeconds(2);
  EXPECT_THAT(reports, ElementsAre(std::pair(1040, 140)));
}

TEST_F(Steps, StayActiveThroughAPauseOfLessThanNineMinutes) {
  // Nine minutes are 540 seconds. After 539 the 20 steps count as active; after 540 they add to
  // the total alone, while the 5 walked before that pause still count in both: 1020 + 25 and 120 +
  // 5.
  PauseAndWalk(539, 20);
  EXPECT_EQ(reports.back(), std::pair(1020, 120));

  Walk(5);
  PauseAndWalk(540, 20);
  EXPECT_EQ(reports.back(), std::pair(1045, 125));
}

}  // namespace
}  // namespace fk
