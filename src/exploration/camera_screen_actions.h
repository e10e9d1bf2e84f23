#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the camera screen.
// TODO: the screen.
class CameraScreenActions : public ScreenActionsBase {
 public:
  // Starts the fight or the conversation at the chosen place.
  static void InitGPSFight();
};

}  // namespace fk
