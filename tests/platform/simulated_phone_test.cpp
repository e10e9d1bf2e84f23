/*
 * Checks the simulated phone from both ends: keys, switches and direct calls change its state, and
 * the location service, accelerometer, analytics and notifications show the outcome. The phone
 * reads phone.json when it is first asked for, so tests that prepare that file do so after
 * RestartEngine and before the first use. A damaged file is set aside, while one that cannot be
 * read stops the start.
 */
#include "platform/simulated_phone.h"

#include <sys/stat.h>

#include <cmath>
#include <functional>

#include "engine/clock.h"
#include "engine/files.h"
#include "engine/http.h"
#include "engine/preferences.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "platform/analytics.h"
#include "platform/location_service.h"
#include "platform/phone_switches.h"
#include "platform/sensors.h"
#include "platform/settings.h"
#include "platform/start_phone.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr GeoPoint kStart{54.6845, 25.2872};

class Phone : public EngineTest {
 public:
  static SimulatedPhone& phone() { return SimulatedPhone::instance(); }

  // All keys go down before the first frame, so a combination counts from the start; the last
  // frame lets the releases take effect.
  void Hold(const std::vector<Key>& keys, double seconds) {
    for (const Key key : keys) Input::Push(Input::KeyChange{key, true});
    StepSeconds(seconds);
    for (const Key key : keys) Input::Push(Input::KeyChange{key, false});
    Step();
  }
};

TEST_F(Phone, WalksAndTurnsByTheKeys) {
  StartPhone(PhoneUser::Script);
  Hold({Key::Right}, 2);
  EXPECT_NEAR(phone().heading(), 110, 0.5);
  phone().SetHeading(90);

  // Letters walk by the compass, arrows by the heading, here 90. Shift is ten times as fast, and S
  // with D is no faster than one key. Down goes west at this heading and D east, so they cancel
  // out.
  const struct {
    std::vector<Key> keys;
    double metres, bearing;
  } walks[] = {
      {{Key::W}, 1.4, 0},   {{Key::A, Key::Shift}, 14, 270}, {{Key::S, Key::D}, 1.4, 135},
      {{Key::Up}, 1.4, 90}, {{Key::Down, Key::D}, 0, 0},
  };
  for (const auto& walk : walks) {
    phone().JumpTo(kStart);
    Hold(walk.keys, 1);
    EXPECT_NEAR(phone().position().MetresTo(kStart.Moved(walk.metres, walk.bearing)), 0, 0.01) << walk.bearing;
  }

  TapKey(Key::F1);
  Hold({Key::W}, 1);
  EXPECT_EQ(phone().position(), kStart);
}

// A short press stops on what is in view: a monster 100 m away is about 4 degrees wide. A key held on turns ever
// faster, up to a quarter round a second; each press starts slowly again.
TEST_F(Phone, TurnsSlowlyAtFirstAndFasterTheLongerAKeyIsHeld) {
  StartPhone(PhoneUser::Script);
  // The figures fit 20 degrees a second for half a second, rising evenly to 90 over the next
  // second: 1.5 s gives 10 + 55 = 65, and 2.5 s gives 65 + 90 = 155.
  const struct {
    Key key;
    double seconds, degrees;
  } presses[] = {{Key::Right, 0.15, 3},
                 {Key::Right, 0.5, 10},
                 {Key::Left, 0.5, -10},
                 {Key::Left, 1.5, -65},
                 {Key::Right, 2.5, 155}};
  for (const auto& press : presses) {
    const float before = phone().heading();
    Hold({press.key}, press.seconds);
    // The remainder lies within -180 to 180, so a turn past north keeps its sign: from 3 to 298 is
    // 295, read as -65. Expected turns must stay under 180.
    EXPECT_NEAR(std::remainder(phone().heading() - before, 360.0f), press.degrees, 0.5) << press.seconds;
  }
}

TEST_F(Phone, CountsStepsOfWalksButNotOfJumps) {
  // At 0.75 m a step this is 148 steps with 0.195 m left over. The jump adds none, and 0.6 m more
  // makes 0.795 m, one step only because the rest was carried.
  phone().Walk(111.195, 0);
  EXPECT_NEAR(phone().position().latitude, kStart.latitude + 0.001, 1e-7);
  EXPECT_EQ(phone().stepCounter(), 148);
  phone().JumpTo({10, 10});
  phone().Walk(0.6, 0);
  EXPECT_EQ(phone().stepCounter(), 149);
}

TEST_F(Phone, KeepsItsStateApartFromThePreferences) {
  phone().SetPermission(PhonePermission::Camera, PermissionState::Blocked);
  phone().SetLocationOn(false);
  phone().notifications.Schedule({.id = 7, .due = WallClock::UtcNow().AddHours(1).ticks, .message = "Ž"});
  phone().Walk(3, 90);
  const GeoPoint position = phone().position();
  Preferences::DeleteAll();
  RestartEngine();
  Singleton<Clock>().Move(kTicksPerHour);

  EXPECT_EQ(phone().position(), position);
  EXPECT_EQ(phone().stepCounter(), 4);
  EXPECT_EQ(phone().permission(PhonePermission::Camera), PermissionState::Blocked);
  EXPECT_FALSE(phone().locationOn());
  EXPECT_EQ(phone().notifications.showing().at(0).message, "Ž");
}

TEST_F(Phone, SetsADamagedFileAsideAndStartsAfresh) {
  // Broken JSON, a bad permission value and a latitude beyond 90. One bad value discards the whole
  // file: the 5 steps are not kept.
  for (const char* damaged : {"{", R"({"state":{"stepCounter":5,"camera":9}})", R"({"state":{"latitude":91}})"}) {
    RestartEngine();
    ASSERT_FALSE(WriteFileAtomically(dataFolder() / "phone.json", damaged));
    EXPECT_EQ(phone().position(), kStart);
    EXPECT_EQ(phone().stepCounter(), 0);
    EXPECT_EQ(ReadFile(dataFolder() / "phone.json.unreadable"), damaged);
  }
}

TEST_F(Phone, GivesALocationReadingAtMostOnceASecondAndOnlyAfterMoving) {
  LocationService& service = LocationService::instance();
  // Location is not granted yet, so this start fails, and Start must be called again after the
  // grant.
  service.Start(3, 1);
  StepSeconds(0.6);
  EXPECT_EQ(service.status(), LocationServiceStatus::Failed);

  phone().SetPermission(PhonePermission::Location, PermissionState::Granted);
  service.Start(3, 1);
  StepSeconds(0.4);
  EXPECT_EQ(service.status(), LocationServiceStatus::Initializing);
  StepSeconds(0.2);
  service.Start(3, 1);
  EXPECT_EQ(service.status(), LocationServiceStatus::Running);
  EXPECT_FLOAT_EQ(service.lastReading().latitude, kStart.latitude);

  const auto countReadings = [&](double metresAFrame) {
    // The set counts each timestamp once; the reading from before the walk is in it, hence the 1
    // taken off.
    std::set<double> times{service.lastReading().timestamp};
    for (int frame = 0; frame < 200; ++frame) {
      phone().Walk(metresAFrame, 0);
      Step();
      times.insert(service.lastReading().timestamp);
    }
    return times.size() - 1;
  };
  // 200 frames of 4 mm make 0.8 m, too little for a reading. At 2 m a frame only the time between
  // readings limits them.
  EXPECT_EQ(countReadings(0.004), 0u);
  EXPECT_EQ(countReadings(2), 4u);
}

TEST_F(Phone, FeelsGravityWithNoiseOnEveryAxis) {
  phone().SetPitch(30);
  const Vec3 first = Accelerometer::instance().acceleration();
  EXPECT_EQ(Accelerometer::instance().acceleration(), first);
  // Gravity at pitch 30 is (0, -cos 30, -sin 30); the noise may move it by less than 0.02.
  EXPECT_LT(glm::distance(first, Vec3(0, -0.866f, -0.5f)), 0.02f);
  Step();
  EXPECT_TRUE(glm::all(glm::notEqual(Accelerometer::instance().acceleration(), first)));
}

TEST_F(Phone, TakesSwitchesAtLaunchAndSaysWhatIsWrongWithOthers) {
  Singleton<Settings>().phoneSwitches = {{"network", "false"}, {"language", "lt"}, {"position", "1.5, -2"}};
  StartPhone(PhoneUser::Script);
  EXPECT_FALSE(Http::isNetworkOn());
  EXPECT_EQ(Device::systemLanguage(), SystemLanguage::LT);
  EXPECT_EQ(phone().position(), (GeoPoint{1.5, -2}));

  // Name, value and part of the error. The value nan can be parsed as a number, and 4 is one past
  // the range; both are refused.
  const char* const wrong[][3] = {
      {"netwrok", "on", "no switch named netwrok"},  {"network", "maybe", "network must be one of off, on"},
      {"position", "nan,0", "must be a latitude"},   {"compass.accuracy", "4", "a whole number from -1 to 3"},
      {"notification.open", "first", "which has 0"},
  };
  for (const auto& [name, value, message] : wrong) {
    EXPECT_THAT([&] { PhoneSwitches::instance().Set(name, value); },
                ThrowsMessage<std::runtime_error>(HasSubstr(message)));
  }
}

TEST_F(Phone, MentionsItsPanelOnlyOnce) {
  StartPhone(PhoneUser::Person);
  EXPECT_TRUE(FindOnSheet("Notice"));
  EXPECT_FALSE(Input::isCaptured());
  StepSeconds(7);
  EXPECT_FALSE(FindOnSheet("Notice"));
  // That the notice was shown must outlast the engine, or it would come back here.
  RestartEngine();
  StartPhone(PhoneUser::Person);
  EXPECT_FALSE(FindOnSheet("Notice"));
}

TEST_F(Phone, RecordsAnalyticsOnlyOnceInitialisedAndWithinBounds) {
  Analytics::DesignEvent("Early");
  Analytics::Initialize("game", "the-secret");
  // The line break becomes a space, so that an event stays on one line.
  Analytics::DesignEvent("Two\nLines", 1.5f);
  Analytics::ResourceEvent(Analytics::Flow::Sink, "Coins", 120, "Store", "Pot");
  EXPECT_THAT(Analytics::ReadEvents(), ElementsAre("design Two Lines 1.5", "resource Sink:Coins:Store:Pot 120"));
  EXPECT_THAT(*ReadFile(dataFolder() / "analytics.log"), testing::Not(HasSubstr("the-secret")));

  // About 2 MB of events, of which fewer than 60 may remain. The last must still be 199, so new
  // events are not the ones dropped.
  for (int i = 0; i < 200; ++i) Analytics::DesignEvent(std::string(10'000, 'x'), i);
  const std::vector<std::string> events = Analytics::ReadEvents();
  EXPECT_LT(events.size(), 60u);
  EXPECT_TRUE(events.back().ends_with(" 199"));
}

// As root, which reads a file of any mode, a folder, a link or a pipe in the file's place fails the read as a file at
// mode 000 does for its non-root owner.
TEST_F(Phone, ThatCannotReadItsFileStopsTheStartNamingItAndLeavesItAsItIs) {
  namespace fs = std::filesystem;
  const fs::path file = dataFolder() / "phone.json";
  const TemporaryFolder elsewhere;
  const fs::path kept = elsewhere.path() / "kept.json";
  ASSERT_FALSE(WriteFileAtomically(kept, R"({"state": {"latitude": 1, "longitude": 2}})"));
  // A plain open of a pipe for reading waits for a writer, so a start that did this would hang
  // instead of throwing.
  const struct {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } kCases[] = {
      {"a folder", [&] { fs::create_directory(file); }, "it is not a regular file"},
      {"a link", [&] { fs::create_symlink(kept, file); }, "a link stands there"},
      {"a pipe", [&] { mkfifo(file.c_str(), 0600); }, "it is not a regular file"},
  };
  for (const auto& [what, make, reason] : kCases) {
    // The old engine quits while the last obstacle still stands, so a write through the link at
    // that point would show in kept.json.
    RestartEngine();
    // On a link this deletes the link itself and not kept.json.
    fs::remove_all(file);
    make();
    EXPECT_THAT([] { StartPhone(PhoneUser::Script); },
                ThrowsMessage<std::runtime_error>(HasSubstr(fmt::format("cannot read {}: {}", file.string(), reason))))
        << what;
    EXPECT_FALSE(fs::exists(file.string() + ".unreadable")) << what;
  }
  fs::remove_all(file);
  RestartEngine();
  EXPECT_EQ(ReadFile(kept), R"({"state": {"latitude": 1, "longitude": 2}})");
}

TEST_F(Phone, RecordsNoAnalyticsThroughALinkAtTheLogsName) {
  const TemporaryFolder elsewhere;
  const std::filesystem::path victim = elsewhere.path() / ".bashrc";
  ASSERT_FALSE(WriteFileAtomically(victim, "the user's own\n"));
  // The link stands before analytics starts, so the first event already meets it.
  std::filesystem::create_symlink(victim, dataFolder() / "analytics.log");
  Analytics::Initialize("game", "secret");
  Analytics::DesignEvent("Clicks:Title:Start");
  Analytics::DesignEvent("Clicks:Title:Start");
  EXPECT_EQ(ReadFile(victim), "the user's own\n");
  EXPECT_TRUE(Logged("analytics.log: a link stands there"));
}

}  // namespace
}  // namespace fk
