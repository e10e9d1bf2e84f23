#pragma once

#include <string>

#include "scenes/widget.h"

namespace fk {

// Adds the place for a 3D figure among the pictures of the interface, between the background and the screens. A model
// put under it at its own origin, and on its layer, stands on `feet`, seen a little from above, and looks at the
// player; a positive turn makes it look that many degrees to the left of the screen.
SceneObject& FigureHolder(SceneObject& parent, std::string name, Vec2 feet, float scale, float turn);

// The depth of what a figure stands on.
inline constexpr float kUnderFigureZ = 40;

}  // namespace fk
