/*
 * Keeps the state of the simulated phone and stores it as JSON. Setters change the kept state and
 * either save at once or, for turning, tilting and short walks, only mark it as changed for a
 * later save or the destructor. Saves take their text on the calling thread and write it on a
 * worker, where a newer save makes older ones void.
 */
#include "platform/simulated_phone.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "engine/engine.h"
#include "engine/json.h"
#include "engine/log.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "platform/state_file.h"

namespace fk {
namespace {

constexpr char kFileName[] = "phone";
constexpr float kSteepestPitch = 89;
// How much of a walk a crash may lose.
constexpr double kMetresBetweenSaves = 25;

// The layout of the file.
template <class State>
struct PhoneFile {
  // References, so that one layout serves both for reading into drafts and for writing the live
  // state.
  State& state;
  NotificationTray& notifications;

  void MapJson(JsonMapper& json) { JSON_MEMBERS(json, state, notifications); }
};

}  // namespace

void SimulatedPhone::Kept::MapJson(JsonMapper& json) {
  json.Member("latitude", position.latitude);
  json.Member("longitude", position.longitude);
  JSON_MEMBERS(json, heading, pitch, stepCounter, metresSinceStep, storage, location, camera, locationOn, used);
}

SimulatedPhone::SimulatedPhone() {
  // Comes before Load, so that it stands when no file replaces it.
  kept_.position = GeoPoint::Parse(Singleton<Settings>().startPosition).value();
  Load();
  // Added only after Load, which replaces the whole tray.
  notifications.changed.Add(this, &SimulatedPhone::Save);
}

SimulatedPhone::~SimulatedPhone() {
  // The worker stops first, so that it does not write the same file as the line below. Save leaves
  // changed_ set, so this last write also makes up for a posted save that never ran.
  writer_.Stop();
  if (changed_) Guarded("saving the phone", [this] { WriteStateFile(StateFile(kFileName), FileText()); });
}

SimulatedPhone& SimulatedPhone::instance() { return Singleton<SimulatedPhone>(); }

void SimulatedPhone::Load() {
  ReadStateFile(StateFile(kFileName), [this](std::string_view text) {
    // Read into copies and checked before anything is taken over: a throw on the way leaves the
    // phone as it was.
    Kept state = kept_;
    NotificationTray tray;
    PhoneFile<Kept> file{state, tray};
    FromJson(text, file);
    for (const PermissionState permission : {state.storage, state.location, state.camera}) {
      if (permission < PermissionState::Granted || permission > PermissionState::Blocked) {
        throw std::out_of_range("a permission is in no known state");
      }
    }
    if (!state.position.isOnEarth()) throw std::out_of_range("the position is not on the earth");
    kept_ = state;
    notifications = std::move(tray);
  });
}

std::string SimulatedPhone::FileText() { return ToJson(PhoneFile<Kept>{kept_, notifications}); }

void SimulatedPhone::Save() {
  changed_ = true;
  metresWalkedAtSave_ = metresWalked_;
  // The number is compared when the worker gets to it: if saves 1, 2 and 3 are waiting, the first
  // two find 3 as the latest and write nothing.
  writer_.Post([this, save = ++latestSave_, file = StateFile(kFileName), text = FileText()] {
    if (save == latestSave_) WriteStateFile(file, text);
  });
}

void SimulatedPhone::JumpTo(GeoPoint position) {
  if (!position.isOnEarth()) throw std::invalid_argument("the latitude must be -90 to 90, the longitude -180 to 180");
  kept_.position = position;
  Save();
}

void SimulatedPhone::Walk(double metres, double bearing) {
  if (!std::isfinite(metres) || !std::isfinite(bearing)) throw std::invalid_argument("a walk must be finite");
  kept_.position = kept_.position.Moved(metres, bearing);
  metresWalked_ += std::abs(metres);

  // Carries over the part of a step left from the last walk: 0.5 m kept and 1.2 m walked make 1.7
  // m, which is 2 steps of 0.75 m with 0.2 m left. A negative distance moves backwards but counts
  // as walked too.
  const double uncounted = kept_.metresSinceStep + std::abs(metres);
  const double steps = std::floor(uncounted / kStepLength);
  kept_.metresSinceStep = uncounted - steps * kStepLength;
  // Like a real counter, it starts again when it is full.
  kept_.stepCounter = static_cast<std::int32_t>(std::fmod(kept_.stepCounter + steps, INT32_MAX + 1.0));

  changed_ = true;
  if (metresWalked_ - metresWalkedAtSave_ >= kMetresBetweenSaves) Save();
}

void SimulatedPhone::SetStepCounter(std::int32_t steps) {
  kept_.stepCounter = steps;
  Save();
}

void SimulatedPhone::SetHeading(float degrees) {
  kept_.heading = Repeat(degrees, 360);
  changed_ = true;
}

void SimulatedPhone::SetPitch(float degrees) {
  kept_.pitch = std::clamp(degrees, -kSteepestPitch, kSteepestPitch);
  changed_ = true;
}

PermissionState SimulatedPhone::Kept::* SimulatedPhone::FieldOf(PhonePermission which) {
  // In the order of PhonePermission, whose value is the index; at() throws for a value beyond it.
  constexpr std::array kFields{&Kept::storage, &Kept::location, &Kept::camera};
  return kFields.at(static_cast<int>(which));
}

void SimulatedPhone::SetPermission(PhonePermission which, PermissionState state) {
  kept_.*FieldOf(which) = state;
  Save();
}

void SimulatedPhone::SetLocationOn(bool on) {
  kept_.locationOn = on;
  Save();
}

bool SimulatedPhone::OpenNotification(int id) {
  const std::optional<PhoneNotification> opened = notifications.Take(id);
  if (!opened) return false;
  // Set before the resume, so that the game finds them when it handles it.
  launchParams = opened->launchParams;
  // A game that was running is covered by the tray, and so is resumed as well.
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  return true;
}

void SimulatedPhone::InterruptGame() {
  PostToMainThread([] {
    Engine::SetPaused(true);
    Engine::SetPaused(false);
  });
}

bool SimulatedPhone::TakeFirstUse() {
  // Marks the first use and reads the old mark in one step; only the call that changes it has to
  // save.
  if (std::exchange(kept_.used, true)) return false;
  Save();
  return true;
}

}  // namespace fk
