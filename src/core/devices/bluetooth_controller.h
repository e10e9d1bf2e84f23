#pragma once

#include <string>
#include <vector>

#include "engine/component.h"

namespace fk {

class TextMesh;

// Advertises this device from shortly after it starts and, when asked, lists the devices nearby in a label.
class BluetoothController : public Component {
 public:
  Ref<TextMesh> tex;
  // Seconds of game time.
  float advertiseCheckWaitTime = 5;
  float bluetoothCheckWaitTime = 3;
  float scanningTime = 20;
  float scanningCheckPause = 2;

  void StartAdvertising();
  void StopAdvertising();

  // Does nothing while a scan runs. A scan ends by itself after `scanningTime`.
  void StartSearching();
  void StopSearching();
  // Fetches the devices before that index that are not listed yet, and writes the whole list.
  void AddNewScannedInfo(int upToIndex);

  void OnFirstFrame() override;

 private:
  Routine CheckBluetoothIsOn();
  Routine CheckAdvertising();
  Routine Scan();

  bool isBLESupported_ = false;
  bool isAdvertiseSupported_ = true;
  bool isScanning_ = false;
  RoutineHandle scanRoutine_;
  std::vector<std::string> ips_;
  std::vector<std::string> names_;
};

}  // namespace fk
