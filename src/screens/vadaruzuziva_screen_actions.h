#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the encyclopaedia.
// TODO: the screen.
class VadaruzuzivaScreenActions : public ScreenActionsBase {};

}  // namespace fk
