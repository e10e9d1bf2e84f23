#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the AR screen.
// TODO: the screen.
class ARScreenActions : public ScreenActionsBase {
 public:
  // TODO: ask the session's controls, and put the monster into the view.
  static bool IsSupported() { return false; }
  void ShowMonster(int /*monsterId*/) {}
};

}  // namespace fk
