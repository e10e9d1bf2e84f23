#pragma once

#include "exploration/gps_wrapper.h"

namespace fk {

// Tells the player on the map and the camera screen that the location is starting or off. Both dialogs lead back to
// the choice of fights.
class GPSStatusHandler {
 public:
  // The two screens subscribe this to GPSWrapper while they are open.
  static void GPSStatusChanged(GPSWrapper::UnifiedLocationServiceStatus status);

  static void ShowProgressDialog();
  // Harmless when the dialog is not shown.
  static void HideProgressDialog();
  static void HideFailDialog();
};

}  // namespace fk
