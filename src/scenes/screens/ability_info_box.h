#pragma once

#include <string>

#include "scenes/widget.h"

namespace fk {

// A card with a ManageAbilitiesInfoBoxController. It should be at least 4 by 3.6 units.
Widget AbilityInfoBox(SceneObject& parent, std::string name, Vec2 size);

}  // namespace fk
