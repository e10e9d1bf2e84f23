/*
 * Runs two timed flows over the radio. The first frame turns the radio on, and after a pause
 * CheckBluetoothIsOn() either starts advertising or stops both activities; a further pause later,
 * CheckAdvertising() takes the advertising back if the phone can't do it. A search polls the
 * plug-in's growing list and copies new entries into ips_ and names_, which run in parallel by
 * index.
 */
#include "core/devices/bluetooth_controller.h"

#include "core/devices/bluetooth.h"
#include "engine/log.h"
#include "engine/render/text_mesh.h"
#include "platform/device.h"

namespace fk {

using Radio = qrvPlugin::Bluetooth::crossPlatform;

void BluetoothController::OnFirstFrame() {
  isBLESupported_ = Radio::IsSupported();
  if (!isBLESupported_) return LogWarning("BLE is not available for this device");
  Radio::Initialize();
  StartRoutine(CheckBluetoothIsOn());
}

Routine BluetoothController::CheckBluetoothIsOn() {
  co_await Seconds(bluetoothCheckWaitTime);
  if (Radio::IsBluetoothOn()) {
    StartAdvertising();
  } else {
    StopAdvertising();
    StopSearching();
  }
}

void BluetoothController::StartAdvertising() {
  // The advertising flag starts out true so that the first attempt gets through;
  // CheckAdvertising() then replaces it with the phone's answer.
  if (!isBLESupported_ || !isAdvertiseSupported_) return;
  Radio::SetSendableData(Device::localAddress(), Device::name());
  Radio::StartAdvertising();
  StartRoutine(CheckAdvertising());
}

Routine BluetoothController::CheckAdvertising() {
  co_await Seconds(advertiseCheckWaitTime);
  isAdvertiseSupported_ = Radio::IsAdvertiseSupported();
  if (!isAdvertiseSupported_) StopAdvertising();
}

void BluetoothController::StopAdvertising() { Radio::StopAdvertising(); }

void BluetoothController::StartSearching() {
  if (!isBLESupported_ || isScanning_) return;
  isScanning_ = true;
  // The lists must be empty here, since their size is the index of the next device to fetch.
  ips_.clear();
  names_.clear();
  Radio::StartScanning();
  scanRoutine_ = StartRoutine(Scan());
}

Routine BluetoothController::Scan() {
  // With the defaults of 20 and 2 seconds this polls ten times. The pause must be above zero, or
  // the loop never reaches its end.
  for (float elapsed = 0; elapsed < scanningTime; elapsed += scanningCheckPause) {
    co_await Seconds(scanningCheckPause);
    const int found = Radio::ScannedDevices();
    if (std::ssize(ips_) < found) AddNewScannedInfo(found);
  }
  StopSearching();
}

void BluetoothController::AddNewScannedInfo(int upToIndex) {
  // With 2 devices listed and upToIndex 5, this fetches 2, 3 and 4.
  for (int i = static_cast<int>(ips_.size()); i < upToIndex; ++i) {
    ips_.push_back(Radio::GetIP(i));
    names_.push_back(Radio::GetName(i));
  }
  tex->text.clear();
  for (std::size_t i = 0; i < ips_.size(); ++i) tex->text += names_[i] + " " + ips_[i] + "\n";
}

void BluetoothController::StopSearching() {
  // CheckBluetoothIsOn() may come here with no scan running, and Scan() itself ends through here.
  if (!isScanning_) return;
  isScanning_ = false;
  scanRoutine_.Stop();
  Radio::StopScanning();
}

}  // namespace fk
