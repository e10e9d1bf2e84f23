/*
 * Forwards the game's Bluetooth calls to one Java object, which bluetoothInstance() hands to each
 * method here. Nothing is cached on this side, so the state of the radio and the list of found
 * devices are asked of that object anew on each call.
 */
#include "core/devices/bluetooth.h"

#include "engine/singleton.h"
#include "platform/bridge/java_object.h"

namespace fk::qrvPlugin::Bluetooth {
namespace {

struct Plugin {
  JavaObject object = JavaClass("com.qrvplugin.bluetooth.Bluetooth").New(CurrentActivity());
};

const JavaObject& bluetoothInstance() { return Singleton<Plugin>().object; }

}  // namespace

void Android::Initialize() {
  // Neither call gives a result, so whether the radio came on has to be asked later with
  // IsBluetoothOn().
  bluetoothInstance().Call("Initialize");
  bluetoothInstance().Call("TurnOnBluetooth");
}

bool Android::IsSupported() { return bluetoothInstance().Call<bool>("IsBluetoothSupported"); }

bool Android::IsAdvertiseSupported() {
  // Without Bluetooth the second question is not put to the plug-in.
  return IsSupported() && bluetoothInstance().Call<bool>("IsBluetoothAdvertiseOnAndSupported");
}

bool Android::IsBluetoothOn() { return bluetoothInstance().Call<bool>("IsBluetoothOn"); }

void Android::SetSendableData(const std::string& ip, const std::string& name) {
  bluetoothInstance().Call("setDataToSend", ip, name);
}

void Android::StartAdvertising() { bluetoothInstance().Call("StartAdvertising"); }
void Android::StopAdvertising() { bluetoothInstance().Call("StopAdvertising"); }
void Android::StartScanning() { bluetoothInstance().Call("StartScanning"); }
void Android::StopScanning() { bluetoothInstance().Call("StopScanning"); }

int Android::ScannedDevices() { return bluetoothInstance().Call<int>("getInfoSize"); }
// The index is passed on unchecked; the controller keeps it from 0 to ScannedDevices() - 1.
std::string Android::GetIP(int i) { return bluetoothInstance().Call<std::string>("getInfo", i); }
std::string Android::GetName(int i) { return bluetoothInstance().Call<std::string>("getName", i); }

}  // namespace fk::qrvPlugin::Bluetooth
