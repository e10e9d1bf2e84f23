#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the AR screen.
// TODO: the screen.
class ARScreenActions : public ScreenActionsBase {};

}  // namespace fk
