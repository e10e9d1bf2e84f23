#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the screen of one monster, the player's or the encyclopaedia's.
// TODO: the screen.
class ManageMonsterScreenActions : public ScreenActionsBase {
 public:
  // Set before the switch to this screen.
  int monsterId = 0;
  bool isOwnedMonster = false;
};

}  // namespace fk
