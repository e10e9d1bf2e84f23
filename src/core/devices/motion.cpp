/*
 * Reads the phone's orientation and turns it into the rotation of a scene object, either through a
 * Java plug-in or through the engine's own compass and gyroscope. On the plug-in path, Start() and
 * the return to the foreground set needToUpdateMotionNow, and RotateAccordingToMotion() does
 * nothing until it is set. The plug-in yields either a full quaternion or three angles, and each
 * form has its own conversion and its own table of screen turns.
 */
#include "core/devices/motion.h"

#include <optional>

#include "core/manager_component.h"
#include "engine/log.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "platform/bridge/java_object.h"
#include "platform/sensors.h"

namespace fk::qrvPlugin::Motion {
namespace {

constexpr float kDegreesPerRadian = 57.29578f;
// The turn about the view's own z axis, in the order of Screen::Orientation.
constexpr float kFullMotionTurns[] = {180, -180, 90, -90};
// Indexed by the orientation's number, so it must stay within 0 to 3; number 2 turns by 270 here
// and by 90 in the table above.
constexpr float kPartialMotionTurns[] = {0, 180, 270, 90};

// Made by the first test of the sensors.
class MotionPlugin : public Object {
 public:
  MotionPlugin() : motionInstance(JavaClass("com.qrvplugin.motion.Motion").New(CurrentActivity(), 0.0f, 0.0f)) {
    ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, &MotionPlugin::OnFocusOrUnpause);
  }

  // `answer` is one of the two support fields: an empty one is filled from the plug-in, and later
  // calls return it without crossing into Java.
  bool Supports(std::optional<bool>& answer, const char* question) const {
    if (!answer) answer = motionInstance.CallStatic<bool>(question);
    return *answer;
  }

  void RecheckSupport() { fullMotionSupported = partialMotionSupported = std::nullopt; }

  void Run(bool run) {
    // RotateAccordingToMotion() reads this flag, so it has to change together with the state of
    // the sensors.
    needToUpdateMotionNow = run;
    motionInstance.Call(run ? "onResume" : "onPause");
  }

  float Value(const char* getter) const { return motionInstance.CallStatic<float>(getter); }

  const JavaObject motionInstance;
  // None when the plug-in must be asked again.
  std::optional<bool> fullMotionSupported;
  std::optional<bool> partialMotionSupported;
  bool needToUpdateMotionNow = false;
  // The calibration dialog asks every frame while it is up; the log needs only the changes.
  std::optional<int> loggedCompassAccuracy;

 private:
  void OnFocusOrUnpause(bool active) {
    if (!active) return Run(false);
    RecheckSupport();
    // Focus and unpause may both report a return; the second finds the sensors running and does
    // not resume them again.
    if (!needToUpdateMotionNow) Run(true);
  }
};

MotionPlugin& Plugin() { return Singleton<MotionPlugin>(); }

bool IsAnyMotionSupported() { return Android::IsFullMotionSupported() || Android::IsPartialMotionSupported(); }

// From the axes of a sensor, whose z points up out of a phone that lies flat, to those of the world.
Quat FromSensorAxes(Quat attitude, float screenTurn) {
  // The screen turn stands to the right of the attitude, so it acts about the view's own axis; the
  // two fixed turns on the left act about the world's.
  return AngleAxis(180, kUp) * AngleAxis(90, kRight) * attitude * AngleAxis(screenTurn, kForward);
}

}  // namespace

bool Android::IsFullMotionSupported() {
  return Plugin().Supports(Plugin().fullMotionSupported, "isFullMotionSupported");
}

bool Android::IsPartialMotionSupported() {
  return Plugin().Supports(Plugin().partialMotionSupported, "isPartialMotionSupported");
}

bool Android::IsCompassValueChangedOnce() {
  return Plugin().motionInstance.CallStatic<bool>("isCompassValueChangedAtLeastOnce");
}

bool Android::IsCompassCalibrated() {
  const int accuracy = Plugin().motionInstance.CallStatic<int>("getCurrentCompassAccuracy");
  // An empty optional differs from any number, so the first reading is logged too.
  if (Plugin().loggedCompassAccuracy != accuracy) LogInfo("CuurentCompassAccuracy: {}", accuracy);
  Plugin().loggedCompassAccuracy = accuracy;
  return accuracy != -1 && accuracy != 0;
}

void Android::Start() {
  // Forgets the old answers first, so that the test below asks the plug-in again.
  Plugin().RecheckSupport();
  if (IsAnyMotionSupported()) Plugin().Run(true);
}

void Android::Stop() {
  if (IsAnyMotionSupported()) Plugin().Run(false);
}

void Android::RotateAccordingToMotion(SceneObject& rotateObj, Screen::Orientation /*currOrientation*/) {
  // Looks the plug-in up without making it, so an object that is rotated before any test or
  // Start() is left as it is.
  const MotionPlugin* plugin = SingletonIfAny<MotionPlugin>();
  if (!plugin || !plugin->needToUpdateMotionNow) return;

  const int orientation = static_cast<int>(Screen::orientation());
  // For full motion these are x, y and z of a quaternion, with w read separately below; for
  // partial motion they are three angles in radians.
  const Vec3 values(plugin->Value("getVal1"), plugin->Value("getVal2"), plugin->Value("getVal3"));
  if (IsFullMotionSupported()) {
    const Quat attitude = QuatXyzw(values.x, values.y, values.z, plugin->Value("getVal4"));
    rotateObj.SetRotation(FromSensorAxes(attitude, kFullMotionTurns[orientation]));
  } else if (IsPartialMotionSupported()) {
    // Reorders the angles by the axis each turns about: a first value of 0.5 becomes angles.z,
    // about -28.6 degrees around kForward.
    const Vec3 angles = Vec3(values.y, -values.z, -values.x) * kDegreesPerRadian;
    const Quat attitude = AngleAxis(angles.z, kForward) * AngleAxis(angles.x, kRight) * AngleAxis(angles.y, kUp);
    rotateObj.SetRotation(AngleAxis(90, kRight) * attitude * AngleAxis(kPartialMotionTurns[orientation], kForward));
  }
}

bool EngineSensors::IsFullMotionSupported() {
  // Tests by switching the compass on and reading back whether it stayed on, so merely asking
  // leaves it running until Stop().
  Compass::instance().SetEnabled(true);
  return Compass::instance().enabled();
}

void EngineSensors::Start() {
  Compass::instance().SetEnabled(true);
  Gyroscope::instance().enabled = true;
}

void EngineSensors::Stop() {
  Compass::instance().SetEnabled(false);
  Gyroscope::instance().enabled = false;
}

void EngineSensors::RotateAccordingToMotion(SceneObject& rotateObj, Screen::Orientation /*currOrientation*/) {
  // The screen turn is fixed at 180 here, whatever the orientation of the screen.
  rotateObj.SetRotation(FromSensorAxes(Gyroscope::instance().attitude(), 180));
}

}  // namespace fk::qrvPlugin::Motion
