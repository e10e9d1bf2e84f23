#include <memory>

#include <fmt/format.h>

#include "platform/bridge/java_bridge.h"
#include "platform/sensors.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

// How far the screen is turned from the sensors' upright in landscape left.
constexpr float kScreenTurn = 90;

SimulatedPhone::MotionSensors& Sensors() { return SimulatedPhone::instance().motion; }

// A quaternion; or, with only partial support, the azimuth, pitch and roll in radians.
Vec4 ReadSensors() {
  if (Sensors().full) {
    const Quat rotation = SensorRotation(kScreenTurn);
    return {rotation.x, rotation.y, rotation.z, rotation.w};
  }
  // The three angles turn about z, x and y of the phone in that order, which is the reverse of Euler angles.
  const Quat rotation =
      AngleAxis(-90, kRight) * SimulatedPhone::instance().cameraRotation() * AngleAxis(kScreenTurn, kForward);
  const Vec3 reversed = EulerAngles(glm::conjugate(rotation));
  return glm::radians(Vec4(reversed.z, -reversed.x, reversed.y, 0));
}

}  // namespace

void DefineMotionPlugin(JavaBridge& bridge) {
  // What the values stay at while the sensors are stopped.
  const auto frozen = std::make_shared<Vec4>();

  JavaType& plugin = bridge.Define("com.qrvplugin.motion.Motion");
  plugin.Constructor([frozen](JavaActivity, float, float) { *frozen = ReadSensors(); });
  plugin.Static("isFullMotionSupported", [] { return Sensors().full; });
  plugin.Static("isPartialMotionSupported", [] { return Sensors().partial; });
  plugin.Static("isCompassValueChangedAtLeastOnce", [] { return Sensors().compassChanged; });
  plugin.Static("getCurrentCompassAccuracy", [] { return Sensors().compassAccuracy; });
  for (int i = 0; i < Vec4::length(); ++i) {
    plugin.Static(fmt::format("getVal{}", i + 1),
                  [frozen, i] { return (Sensors().running ? ReadSensors() : *frozen)[i]; });
  }
  plugin.Method("onResume", [] { Sensors().running = true; });
  plugin.Method("onPause", [frozen] {
    if (std::exchange(Sensors().running, false)) *frozen = ReadSensors();
  });
}

}  // namespace fk
