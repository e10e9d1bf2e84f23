#pragma once

#include "engine/delegate.h"

namespace fk {

// TODO: start and stop the location service, and report its status.
class GPSWrapper {
 public:
  enum class UnifiedLocationServiceStatus { NotInitialized, Initializing, Running, Failed };
  using StatusHandler = Delegate<void(UnifiedLocationServiceStatus)>;

  static void StartGPS() {}
  static void StopGPS() {}

  // A new handler is told the status at once.
  static void AddOnGPSStatusChanged(StatusHandler handler) { handler(UnifiedLocationServiceStatus::NotInitialized); }
  static void RemoveOnGPSStatusChanged(const StatusHandler& /*handler*/) {}
};

}  // namespace fk
