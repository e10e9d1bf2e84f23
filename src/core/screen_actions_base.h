#pragma once

#include "engine/component.h"

namespace fk {

class GlobalGameStateManager;

// The controller of a menu screen, on the screen's root object. An override calls the base first, which looks after
// the holiday overlay, and then shows or hides the screen's objects. The root is inactive until then, so OnCreate may
// not have run when ScreenOnEnter begins.
class ScreenActionsBase : public Component {
 public:
  virtual void ScreenOnEnter(GlobalGameStateManager& sender);
  virtual void ScreenOnExit(GlobalGameStateManager& sender);

 protected:
  ScreenActionsBase() = default;
};

}  // namespace fk
