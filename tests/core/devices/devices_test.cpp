/*
 * Drives the device features against one simulated phone: a test sets its sensors, clock, radio or
 * API level, calls the feature, then reads what the phone shows or recorded. Time passes only as a
 * test moves the clock or steps frames, so the order of those calls decides what is due. The link
 * tests differ in that they start real shell scripts as openers and step frames until each one has
 * ended.
 */
#include <fstream>
#include <string>
#include <vector>

#include "core/devices/bluetooth_controller.h"
#include "core/devices/motion.h"
#include "core/devices/notifications.h"
#include "core/devices/pedometer.h"
#include "core/devices/save_to_gallery.h"
#include "core/devices/vibration.h"
#include "engine/clock.h"
#include "engine/desktop.h"
#include "engine/files.h"
#include "engine/log.h"
#include "engine/render/text_mesh.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "platform/bridge/java_object.h"
#include "platform/device.h"
#include "platform/settings.h"
#include "platform/simulated_phone.h"
#include "tests/support/engine_test.h"
#include "tests/support/sheet_helpers.h"

namespace fk::qrvPlugin {
namespace {

using testing::ElementsAre;

class Devices : public EngineTest {
 public:
  static SimulatedPhone& phone() { return SimulatedPhone::instance(); }

  static void Notify(int id, int seconds, const std::string& message) {
    Notifications::CrossPlatform::CreateNotification(id, "", "", message, seconds, "", "", "icon", {0, 0, 1, 0.5f},
                                                     "params", "");
  }

  // A quaternion and its negative are the same rotation, so the sign of the dot product is
  // dropped. The limit of 0.99999 allows about half a degree between the two.
  static bool LooksLikeThePhone(const SceneObject& object) {
    return std::abs(glm::dot(object.rotation(), phone().cameraRotation())) > 0.99999f;
  }
};

TEST_F(Devices, NotificationsAreReplacedCancelledShownAndOpened) {
  constexpr int kMonth = 30 * 86400;
  NotificationTray& tray = phone().notifications;
  Notifications::Android::notificationTitle() = "Fendrake";
  Notify(1, 5, "replaced");
  // The same id takes the place of the pending notification. Had "replaced" survived, it would be
  // showing beside "early" when the clock has moved to one second before the month is over.
  Notify(1, kMonth, "kept");
  Notify(2, 5, "cancelled");
  Notify(3, 5, "early");
  Notifications::CrossPlatform::DeleteNotification(2);

  Singleton<Clock>().Move((kMonth - 1) * kTicksPerSecond);
  // This one has already been shown, and deleting it by id does not take it out of the tray.
  // ClearNotifications does, yet leaves pending ones alone: "kept" still appears one second later.
  Notifications::CrossPlatform::DeleteNotification(3);
  EXPECT_THAT(tray.showing(), ElementsAre(testing::Field(&PhoneNotification::message, "early")));
  LocalNotification::ClearNotifications();
  Singleton<Clock>().Move(kTicksPerSecond);
  EXPECT_THAT(tray.showing(),
              ElementsAre(testing::FieldsAre(1, testing::_, "Fendrake", "kept", "params", "icon", 255)));

  // Opening a notification hands its "params" to the activity, where the game can read them as
  // launchParams.
  EXPECT_TRUE(phone().OpenNotification(1));
  EXPECT_EQ(CurrentActivity().GetStatic<std::string>("launchParams"), "params");
}

// Each report is the counter less the last reading: 500, then 0, then 1200 - 500 = 700. A counter
// that has fallen, as from 1200 to 300, has started anew, so all 300 count. A reading of 0 reports
// 0 but does not replace the stored 300.
TEST_F(Devices, PedometerReportsStepsSinceTheLastReadingAcrossRuns) {
  std::vector<int> reported;
  const auto record = [&](int steps) { reported.push_back(steps); };
  EXPECT_TRUE(Pedometer::CrossPlatform::IsAvailable());
  Pedometer::CrossPlatform::Start(record);
  for (const int counter : {500, 500, 1200, 300, 0}) {
    phone().SetStepCounter(counter);
    Pedometer::CrossPlatform::Steps(record);
  }
  // The last reading has to outlive the restart: Start then reports 340 - 300 = 40. The first
  // Start, with no steps yet, gave the leading 0.
  RestartEngine();
  phone().SetStepCounter(340);
  Pedometer::CrossPlatform::Start(record);
  EXPECT_THAT(reported, ElementsAre(0, 500, 0, 700, 300, 0, 40));
}

TEST_F(Devices, EveryKindOfMotionTurnsAnObjectAsThePhoneIsTurned) {
  SceneObject& eye = NewObject("Eye");
  Motion::EngineSensors::Start();
  for (const auto [heading, pitch] : {std::pair(0.f, 0.f), {90, 0}, {37, 25}, {200, -60}, {315, 1}}) {
    SCOPED_TRACE(heading);
    phone().SetHeading(heading);
    phone().SetPitch(pitch);
    for (const bool full : {true, false}) {
      phone().motion.full = full;
      // Start comes after each change of the full flag, so that both kinds of sensor are used in
      // every pose.
      Motion::CrossPlatform::Start();
      // A wrong rotation is set before each call, or a call that did nothing could pass on the
      // result of the one before.
      eye.SetEulerAngles({1, 2, 3});
      Motion::CrossPlatform::RotateAccordingToMotion(eye);
      EXPECT_TRUE(LooksLikeThePhone(eye)) << full;
    }
    eye.SetEulerAngles({1, 2, 3});
    Motion::EngineSensors::RotateAccordingToMotion(eye);
    EXPECT_TRUE(LooksLikeThePhone(eye));
  }
}

TEST_F(Devices, MotionValuesFreezeWhileStoppedAndEveryResumeRestartsThem) {
  SceneObject& eye = NewObject("Eye");
  Motion::CrossPlatform::Start();
  Step(3);
  Motion::CrossPlatform::Stop();
  // The phone turns only after Stop, so the eye must not follow it to 70 degrees and keeps the
  // identity rotation.
  phone().SetHeading(70);
  Motion::CrossPlatform::RotateAccordingToMotion(eye);
  EXPECT_EQ(eye.rotation(), Quat());

  const auto value = [](const char* name) { return JavaClass("com.qrvplugin.motion.Motion").CallStatic<float>(name); };
  // The raw values are read straight from the Java class and still describe the phone at heading
  // 0. Both quaternions have length 1, so a dot product of 1 or -1 means the same rotation.
  const Quat levelNorth = QuatXyzw(value("getVal1"), value("getVal2"), value("getVal3"), value("getVal4"));
  EXPECT_NEAR(std::abs(glm::dot(levelNorth, QuatXyzw(-0.5f, 0.5f, -0.5f, -0.5f))), 1, 1e-5);

  // Resuming starts the sensors again even after an explicit Stop: with no call to Start in
  // between, the eye now follows the phone to its new heading.
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  Motion::CrossPlatform::RotateAccordingToMotion(eye);
  EXPECT_TRUE(LooksLikeThePhone(eye));
}

TEST_F(Devices, MotionSupportIsCachedButTheCompassIsNot) {
  EXPECT_TRUE(Motion::CrossPlatform::IsFullMotionSupported());
  // With both kinds of sensor gone the answer stays true, because it was remembered from the first
  // call. Start asks the phone again, so afterwards support is false and nothing runs.
  phone().motion.full = phone().motion.partial = false;
  EXPECT_TRUE(Motion::CrossPlatform::IsFullMotionSupported());
  Motion::CrossPlatform::Start();
  EXPECT_FALSE(Motion::CrossPlatform::IsFullMotionSupported() || phone().motion.running);

  // The calibration dialog asks every frame: the log has each reading once, until it changes.
  std::vector<std::string> readings;
  // Keeps what follows the first space, so a line ending in ": 3" adds "3". The prefix must match
  // the logged text letter for letter, or no reading is collected.
  const LogListener listener([&](LogLevel, std::string_view line) {
    if (line.starts_with("CuurentCompassAccuracy: ")) readings.emplace_back(line.substr(line.find(' ') + 1));
  });
  // Only an accuracy above 0 counts as calibrated, so -1 and 0 do not. Eight questions leave five
  // log lines, as the repeated 0 and the two repeated 3s add none; the last -1 is logged again
  // because it differs from the 3 before it.
  for (const int accuracy : {-1, 0, 0, 1, 3, 3, 3, -1}) {
    phone().motion.compassAccuracy = accuracy;
    EXPECT_EQ(Motion::CrossPlatform::IsCompassCalibrated(), accuracy > 0);
  }
  EXPECT_THAT(readings, testing::ElementsAre("-1", "0", "1", "3", "-1"));
}

TEST_F(Devices, GalleryNeverReplacesAPhotoOrLeavesItsFolder) {
  using Gallery = SaveToGallery::CrossPlatform;
  const std::string folder = (dataFolder() / "storage/DCIM/Camera/").string();
  Gallery::SaveImageToGallery("a.jpg", "first");
  // The API level chooses the broadcast: the first photo is announced by a scan of its file, the
  // second, at level 18, by MEDIA_MOUNTED. The level must therefore change between the two saves.
  phone().apiLevel = 18;
  Gallery::SaveImageToGallery("a.jpg", "second");
  // A name that climbs out of the folder is refused by an exception, and the broadcasts below show
  // that nothing was announced for it.
  EXPECT_THROW(Gallery::SaveImageToGallery("../b.jpg", ""), std::invalid_argument);

  EXPECT_EQ(ReadFile(folder + "a.jpg"), "first");
  EXPECT_EQ(ReadFile(folder + "a_2.jpg"), "second");
  EXPECT_FALSE(ReadFile(dataFolder() / "a.jpg"));
  EXPECT_THAT(phone().record.broadcasts,
              ElementsAre("android.intent.action.MEDIA_SCANNER_SCAN_FILE file://" + folder + "a.jpg",
                          "android.intent.action.MEDIA_MOUNTED file://" + folder + "a_2.jpg"));
}

// Another user who could once write to the data folder put links at the names of the gallery's folders.
TEST_F(Devices, GalleryWritesThroughNoLinkAndForThePlayerAlone) {
  using Gallery = SaveToGallery::CrossPlatform;
  const TemporaryFolder elsewhere;
  std::filesystem::create_directories(elsewhere.path() / "DCIM/Camera");
  // Each link is placed so that following it would put the photo into the same folder elsewhere,
  // DCIM/Camera, which is why one check for emptiness serves both rounds.
  for (const std::string linked : {"storage", "storage/DCIM/Camera"}) {
    std::filesystem::create_directories((dataFolder() / linked).parent_path());
    std::filesystem::create_symlink(elsewhere.path() / (linked == "storage" ? "" : "DCIM/Camera"),
                                    dataFolder() / linked);
    EXPECT_THROW(Gallery::SaveImageToGallery("a.jpg", "photo"), std::filesystem::filesystem_error) << linked;
    // This removes the link itself and not the folder it points to. It has to go before the next
    // round, which needs a real storage folder at that name.
    std::filesystem::remove(dataFolder() / linked);
    EXPECT_TRUE(std::filesystem::is_empty(elsewhere.path() / "DCIM/Camera")) << linked;
    EXPECT_FALSE(std::filesystem::exists(dataFolder() / "a.jpg")) << linked;
  }
  // With the links gone the same name works, and the photo is still called a.jpg, so the refused
  // attempts have not used the name up. The permissions must be exactly read and write for the
  // owner.
  Gallery::SaveImageToGallery("a.jpg", "photo");
  EXPECT_EQ(std::filesystem::status(dataFolder() / "storage/DCIM/Camera/a.jpg").permissions(),
            std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
}

TEST_F(Devices, GalleryThatCannotTakeAPhotoLeavesNothingInTheDataFolder) {
  using Gallery = SaveToGallery::CrossPlatform;
  const std::filesystem::path camera = dataFolder() / "storage/DCIM/Camera";
  std::filesystem::create_directories(camera.parent_path());
  // A plain file now has the name that the Camera folder needs, so the folder cannot be made. A
  // false result here means that the file was written.
  ASSERT_FALSE(WriteFileAtomically(camera, "in the way of the folder"));
  // The second attempt meets whatever the first one left behind, and has to fail in the same way.
  for (int attempt = 0; attempt < 2; ++attempt) {
    EXPECT_THROW(Gallery::SaveImageToGallery("a.jpg", "photo"), std::filesystem::filesystem_error);
  }
  EXPECT_FALSE(std::filesystem::exists(dataFolder() / "a.jpg"));
  EXPECT_TRUE(phone().record.broadcasts.empty());
}

// Openers that stand in for the desktop's: one that records its arguments, one that fails as it does without a browser.
class DesktopLinks : public Devices {
 public:
  DesktopLinks() {
    // Writes each argument on a line of its own into a file beside the script, so an address that
    // was split would show as several lines.
    WriteOpener("recording-opener", "printf '%s\\n' \"$@\" > \"$0.seen\"");
    WriteOpener("failing-opener", "exit 3");
  }

  std::string Opener(const std::string& name) const { return (dataFolder() / name).string(); }

  std::string Seen() const {
    const auto text = ReadFile(dataFolder() / "recording-opener.seen");
    return text ? *text : "";
  }

  // Steps frames until the opener has ended; it is a real process, so this takes as many frames as it takes.
  std::optional<bool> Open(const std::string& address, const std::string& opener) {
    // Stays empty if the opener has not ended within the frame limit. That equals neither true nor
    // false, so an opener that hangs fails the test and does not pass for a refusal.
    std::optional<bool> opened;
    Desktop::OpenAddress(address, opener, [&opened](bool ok) { opened = ok; });
    for (int frame = 0; !opened && frame < kMostFrames; ++frame) Step();
    return opened;
  }

  void OpenUrlUntilNotice(const std::string& address) {
    Device::OpenUrl(address);
    for (int frame = 0; !FindOnSheet("Notice") && frame < kMostFrames; ++frame) Step();
  }

 private:
  static constexpr int kMostFrames = 200000;

  void WriteOpener(const std::string& name, const std::string& body) const {
    const std::filesystem::path path = dataFolder() / name;
    // The stream is a temporary that closes at the end of this statement, so the script is
    // complete before anything runs it. The execute permission set next is needed to start it.
    std::ofstream(path) << "#!/bin/sh\n" << body << "\n";
    std::filesystem::permissions(path, std::filesystem::perms::owner_all);
  }
};

TEST_F(DesktopLinks, AnAddressGoesToTheOpenerAsOneArgumentAndOnlyAWorkingOpenerCountsAsOpened) {
  // The address holds characters that a shell would act on: an ampersand, a command substitution,
  // a semicolon and a space. It must arrive unchanged and on a single line.
  const std::string address = "https://example.test/a?b=1&c=$(touch x);d e";
  EXPECT_EQ(Open(address, Opener("recording-opener")), true);
  EXPECT_EQ(Seen(), address + "\n");
  EXPECT_EQ(Open(address, Opener("failing-opener")), false);
  EXPECT_EQ(Open(address, "fendrake-no-such-opener"), false);
  EXPECT_EQ(Open(address, Opener("no-such-opener")), false);
  // Without the old record, an empty Seen() proves that the opener was not started at all for the
  // file address.
  std::filesystem::remove(dataFolder() / "recording-opener.seen");
  EXPECT_EQ(Open("file:///etc/passwd", Opener("recording-opener")), false);
  EXPECT_EQ(Seen(), "");
}

TEST_F(DesktopLinks, TheOpenerIsLookedUpOnThePathAndAFolderIsNoProgram) {
  const std::string folder = dataFolder().string();
  // A folder that does not exist and an empty entry between the colons do not end the search,
  // which goes on to the last folder.
  EXPECT_EQ(Desktop::FindProgram("recording-opener", "/nowhere::" + folder), dataFolder() / "recording-opener");
  EXPECT_EQ(Desktop::FindProgram("recording-opener", "/nowhere"), std::nullopt);
  // A folder usually has its execute permission set too, so that permission alone does not make a
  // program.
  EXPECT_EQ(Desktop::FindProgram(folder, folder), std::nullopt);
  EXPECT_EQ(Desktop::FindProgram("", folder), std::nullopt);
}

TEST_F(DesktopLinks, ADesktopThatCannotOpenALinkShowsItsAddress) {
  phone().onDesktop = true;
  // Covers both ways to fail: an opener that cannot be found, and one that starts but exits with
  // code 3.
  for (const std::string& opener : {std::string("fendrake-no-such-opener"), Opener("failing-opener")}) {
    Singleton<Settings>().addressOpener = opener;
    OpenUrlUntilNotice("https://example.test/terms");
    const std::optional<SheetItem> notice = FindOnSheet("Notice");
    ASSERT_TRUE(notice) << opener;
    EXPECT_EQ(notice->text, "A phone would now open https://example.test/terms") << opener;
    // Gives the notice time to go. If it were still there, the next round's wait would end at once
    // on the old notice.
    StepSeconds(10);
  }
}

TEST_F(Devices, HapticsPlayOnlyOnAPhoneThatHasThem) {
  for (const bool has : {false, true}) {
    RestartEngine();
    phone().hasHaptics = has;
    Vibration::CrossPlatform::Impact(Vibration::ImpactStrength::Hard);
    // The flag compares as a number: no pattern is recorded without haptics, and exactly one with
    // them.
    EXPECT_EQ(phone().record.hapticPatterns.size(), has);
  }
}

TEST_F(Devices, BluetoothAdvertisesUntilTheRetestFailsAndListsWhatAScanFinds) {
  SimulatedPhone::BluetoothRadio& radio = phone().bluetooth;
  auto& controller = NewObject("Bluetooth").Add<BluetoothController>();
  controller.tex = controller.object().Add<TextMesh>();
  StepSeconds(3.1);
  EXPECT_TRUE(radio.advertising);
  EXPECT_EQ(radio.advertised.name, Device::name());

  // The radio goes on advertising after this change. Only the later StartAdvertising finds out
  // that it no longer can, and then advertising ends.
  radio.canAdvertise = false;
  radio.nearby = {{"10.0.0.1", "Ada"}};
  controller.StartSearching();
  StepSeconds(5.1);
  controller.StartAdvertising();
  EXPECT_FALSE(radio.advertising);
  EXPECT_EQ(controller.tex->text, "Ada 10.0.0.1\n");

  radio.nearby.push_back({"10.0.0.2", "Bo"});
  controller.StartSearching();
  // A scan is still running after 14 seconds and has stopped by 15.3. Ada was found by both
  // searches but is listed once.
  StepSeconds(14);
  EXPECT_TRUE(radio.scanning);
  StepSeconds(1.3);
  EXPECT_FALSE(radio.scanning);
  EXPECT_EQ(controller.tex->text, "Ada 10.0.0.1\nBo 10.0.0.2\n");
}

}  // namespace
}  // namespace fk::qrvPlugin
