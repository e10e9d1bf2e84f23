#pragma once

#include <atomic>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/event.h"
#include "engine/json_fwd.h"
#include "engine/math.h"
#include "engine/worker.h"
#include "platform/device.h"
#include "platform/geo_point.h"
#include "platform/notification_tray.h"

namespace fk {

// The numbers of both are those of the permissions plug-in.
enum class PhonePermission { Storage, Location, Camera };
enum class PermissionState { Granted, Denied, Blocked };

struct BluetoothDevice {
  std::string address;
  std::string name;
};

// The phone that the game runs on: the one model behind every sensor and plug-in. Its pose, step counter, permissions,
// location switch and notifications are kept in "phone.json", apart from the preferences. The plain fields last for
// one run, and are there for tests and switches to set and read.
class SimulatedPhone : public Object {
 public:
  static constexpr double kWalkingSpeed = 1.4;  // Metres a second.
  static constexpr double kStepLength = 0.75;   // Metres.

  SimulatedPhone();
  ~SimulatedPhone() override;
  static SimulatedPhone& instance();

  // Where it is. Walking counts steps, also while the game is paused; a jump does not.
  GeoPoint position() const { return kept_.position; }
  void JumpTo(GeoPoint position);
  void Walk(double metres, double bearing);
  std::int32_t stepCounter() const { return kept_.stepCounter; }
  void SetStepCounter(std::int32_t steps);
  // In this run.
  double metresWalked() const { return metresWalked_; }

  // Where its back camera looks, in degrees: clockwise from north, 0 up to 360, and downwards, -89 to 89.
  float heading() const { return kept_.heading; }
  void SetHeading(float degrees);
  void Turn(float degrees) { SetHeading(kept_.heading + degrees); }
  float pitch() const { return kept_.pitch; }
  void SetPitch(float degrees);
  Quat cameraRotation() const { return Euler(kept_.pitch, kept_.heading, 0); }

  // What its user has decided.
  PermissionState permission(PhonePermission which) const { return kept_.*FieldOf(which); }
  void SetPermission(PhonePermission which, PermissionState state);
  bool locationOn() const { return kept_.locationOn; }
  void SetLocationOn(bool on);

  NotificationTray notifications;
  // As a tap on a showing notification: hands its launch parameters to the game and resumes it. False when there is
  // none of that id.
  bool OpenNotification(int id);
  // What the game was last opened with, until the game clears it.
  std::string launchParams;

  // One pause and resume at the start of the next frame, as after a page of the system has covered the game.
  static void InterruptGame();
  // True at the first call in the life of the data folder.
  bool TakeFirstUse();
  // Writes the file in the background; of several saves in a row only the last is written. Every change does this by
  // itself, except for turning and a short walk.
  void Save();

  // Whether a person is playing in a window, so that addresses are really opened.
  bool onDesktop = false;
  SystemLanguage language = SystemLanguage::EN;
  int apiLevel = 28;
  int cameraCount = 1;
  bool hasStepCounter = true;
  bool mockLocationsOn = false;
  bool hasMockLocationApp = false;
  bool hasHaptics = false;
  bool keepScreenOn = false;

  struct MotionSensors {
    bool full = true;
    bool partial = true;
    bool compassChanged = true;
    int compassAccuracy = 3;
    // Between the plug-in's onResume and onPause.
    bool running = false;
  } motion;

  struct AudioSystem {
    bool otherMusicPlaying = false;
    bool grantsFocus = true;
    // Raise it with a focus change to tell whoever holds the focus.
    Event<int> focusChanged;
  } audio;

  struct BluetoothRadio {
    bool supported = true;
    bool on = true;
    bool canAdvertise = true;
    bool advertising = false;
    bool scanning = false;
    BluetoothDevice advertised;
    // What a scan finds.
    std::vector<BluetoothDevice> nearby;
  } bluetooth;

  // What the game has done with it, oldest first. A broadcast is its action, a blank and its address.
  struct Record {
    std::vector<std::string> openedAddresses;
    std::vector<std::string> broadcasts;
    std::vector<std::string> hapticPatterns;
    int vibrations = 0;
  } record;

 private:
  // What the file holds besides the notifications.
  struct Kept {
    GeoPoint position;
    float heading = 0;
    float pitch = 0;
    std::int32_t stepCounter = 0;
    double metresSinceStep = 0;
    PermissionState storage = PermissionState::Granted;
    PermissionState location = PermissionState::Denied;
    PermissionState camera = PermissionState::Denied;
    bool locationOn = true;
    bool used = false;

    void MapJson(JsonMapper& json);
  };

  static PermissionState Kept::* FieldOf(PhonePermission which);
  void Load();
  std::string FileText();

  Kept kept_;
  double metresWalked_ = 0;
  double metresWalkedAtSave_ = 0;

  // Whether the file must be written at shutdown.
  bool changed_ = false;
  std::atomic<int> latestSave_ = 0;
  Worker writer_;
};

}  // namespace fk
