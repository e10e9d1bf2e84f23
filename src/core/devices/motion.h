// Turns the phone's orientation sensors into the rotation of an object, so that a camera looks where the phone does.
#pragma once

#include "core/devices/selection.h"
#include "engine/application.h"
#include "engine/math.h"

namespace fk {
class SceneObject;
}

namespace fk::qrvPlugin::Motion {

struct Android {
  // A rotation, or only three angles. Both answers are kept until the next Start or return to the foreground.
  static bool IsFullMotionSupported();
  static bool IsPartialMotionSupported();
  static bool IsCompassValueChangedOnce();
  static bool IsCompassCalibrated();

  // The sensors also stop when the game goes to the background, and start whenever it comes back, even after Stop.
  static void Start();
  static void Stop();
  // Leaves the object alone while the sensors are stopped. It goes by the screen's orientation, not by the one given.
  static void RotateAccordingToMotion(SceneObject& rotateObj,
                                      Screen::Orientation currOrientation = Screen::orientation());
};

// Over the phone's own gyroscope and compass, without the plug-in.
struct EngineSensors {
  static bool IsFullMotionSupported();
  static bool IsPartialMotionSupported() { return IsFullMotionSupported(); }
  static bool IsCompassValueChangedOnce() { return IsFullMotionSupported(); }
  static bool IsCompassCalibrated() { return true; }

  static void Start();
  static void Stop();
  static void RotateAccordingToMotion(SceneObject& rotateObj,
                                      Screen::Orientation currOrientation = Screen::orientation());
};

struct WinRT {};

struct CrossPlatform : Selected {};

}  // namespace fk::qrvPlugin::Motion
