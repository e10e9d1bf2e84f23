// Advertises this device's address and name over Bluetooth, and collects those of the devices nearby.
#pragma once

#include <string>

#include "core/devices/selection.h"

namespace fk::qrvPlugin::Bluetooth {

struct Android {
  // Also turns the radio on.
  static void Initialize();
  static bool IsSupported();
  static bool IsAdvertiseSupported();
  static bool IsBluetoothOn();

  static void SetSendableData(const std::string& ip, const std::string& name);
  static void StartAdvertising();
  static void StopAdvertising();

  static void StartScanning();
  static void StopScanning();
  // How many were found so far, and each by its index.
  static int ScannedDevices();
  static std::string GetIP(int i);
  static std::string GetName(int i);
};

struct Default {
  static void Initialize() {}
  static bool IsSupported() { return false; }
  static bool IsAdvertiseSupported() { return false; }
  static bool IsBluetoothOn() { return false; }

  static void SetSendableData(const std::string& /*ip*/, const std::string& /*name*/) {}
  static void StartAdvertising() {}
  static void StopAdvertising() {}

  static void StartScanning() {}
  static void StopScanning() {}
  static int ScannedDevices() { return 0; }
  static std::string GetIP(int /*i*/) { return {}; }
  static std::string GetName(int /*i*/) { return {}; }
};

struct iOS {};

struct crossPlatform : Selected {};

}  // namespace fk::qrvPlugin::Bluetooth
