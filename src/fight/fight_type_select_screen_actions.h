#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the choice between the kinds of fight.
// TODO: the screen.
class FightTypeSelectScreenActions : public ScreenActionsBase {
 public:
  void QuickFightClick() {}
};

}  // namespace fk
