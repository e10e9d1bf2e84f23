/*
 * Defines a plug-in class that reads the step counter straight from the simulated phone, while
 * Start and Stop change nothing.
 */
#include "platform/bridge/java_bridge.h"
#include "platform/simulated_phone.h"

namespace fk {

void DefinePedometerPlugin(JavaBridge& bridge) {
  JavaType& plugin = bridge.Define("com.qrvplugin.pedometer.Pedometer");
  plugin.Constructor([](JavaActivity) {});
  plugin.Static("IsPedometerAvailable", [](JavaActivity) { return SimulatedPhone::instance().hasStepCounter; });
  // Without a step counter the result is 0, not an error.
  plugin.Static("GetSteps", [] {
    const SimulatedPhone& phone = SimulatedPhone::instance();
    return phone.hasStepCounter ? phone.stepCounter() : 0;
  });
  // The phone counts whether or not anyone listens.
  plugin.Method("Start", [] {}).Method("Stop", [] {});
}

}  // namespace fk
