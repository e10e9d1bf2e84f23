#pragma once

#include "core/screen_actions_base.h"

namespace fk {

// The controller of the challenges screen.
// TODO: the screen.
class ChallengesScreenActions : public ScreenActionsBase {};

}  // namespace fk
