/*
 * Defines a plug-in class whose two static methods read the simulated phone's mock location flags
 * anew at each call.
 */
#include "platform/bridge/java_bridge.h"
#include "platform/simulated_phone.h"

namespace fk {

void DefineMockLocationsPlugin(JavaBridge& bridge) {
  JavaType& plugin = bridge.Define("com.qrvplugin.mocklocations.MockLocationChecker");
  plugin.Static("isMockSettingsON", [](JavaActivity) { return SimulatedPhone::instance().mockLocationsOn; });
  plugin.Static("areThereMockPermissionApps",
                [](JavaActivity) { return SimulatedPhone::instance().hasMockLocationApp; });
}

}  // namespace fk
