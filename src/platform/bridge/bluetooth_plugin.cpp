/*
 * Answers a Java Bluetooth class from the radio of the simulated phone. The radio's switches and
 * device list are shared state, while each plug-in object keeps its own count of devices found.
 * StartScanning resets that count, and the getters refresh it before they use it.
 */
#include <string>

#include "platform/bridge/java_bridge.h"
#include "platform/simulated_phone.h"

namespace fk {
namespace {

SimulatedPhone::BluetoothRadio& Radio() { return SimulatedPhone::instance().bluetooth; }

bool IsOn() { return Radio().supported && Radio().on; }

// The plug-in's state is how many of the nearby devices it has found.
int CountFound(const JavaThis& self) {
  int& found = self.state<int>();
  // The count follows the nearby list only during a scan with the radio on. Otherwise the last
  // count stands, so results can still be read after StopScanning.
  if (Radio().scanning && IsOn()) found = static_cast<int>(Radio().nearby.size());
  return found;
}

const BluetoothDevice& Found(const JavaThis& self, int index) {
  // Valid indexes run from 0 to the count less one; with nothing found, each index throws.
  if (index < 0 || index >= CountFound(self)) throw JavaError("no Bluetooth device was found at that index");
  return Radio().nearby.at(index);
}

}  // namespace

void DefineBluetoothPlugin(JavaBridge& bridge) {
  JavaType& plugin = bridge.Define("com.qrvplugin.bluetooth.Bluetooth");
  plugin.Constructor([](JavaActivity) { return 0; });
  plugin.Method("Initialize", [] {});
  // On a phone without Bluetooth this sets the flag, but IsOn stays false.
  plugin.Method("TurnOnBluetooth", [] { Radio().on = true; });
  plugin.Method("IsBluetoothSupported", [] { return Radio().supported; });
  plugin.Method("IsBluetoothOn", IsOn);

  plugin.Method("IsBluetoothAdvertiseOnAndSupported", [] { return IsOn() && Radio().canAdvertise; });
  plugin.Method("setDataToSend", [](std::string address, std::string name) { Radio().advertised = {address, name}; });
  plugin.Method("StartAdvertising", [] { Radio().advertising = true; });
  plugin.Method("StopAdvertising", [] { Radio().advertising = false; });

  plugin.Method("StartScanning", [](JavaThis self) {
    self.state<int>() = 0;
    Radio().scanning = true;
  });
  plugin.Method("StopScanning", [] { Radio().scanning = false; });
  plugin.Method("getInfoSize", CountFound);
  plugin.Method("getInfo", [](JavaThis self, int index) { return Found(self, index).address; });
  plugin.Method("getName", [](JavaThis self, int index) { return Found(self, index).name; });
}

}  // namespace fk
