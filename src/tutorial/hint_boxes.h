// What a hint measures in the scene: the boxes that objects draw, and the shown objects of a name.
#pragma once

#include <optional>
#include <string_view>
#include <vector>

#include "engine/math.h"

namespace fk {

class SceneObject;

// Around what the object and its shown children draw, in the interface's world; none when they draw nothing. What a
// camera of the stage draws, such as a fighter, is taken where the interface sees it.
std::optional<Rect> DrawnBox(const SceneObject& object);
// Every shown object whose name, or the end of whose path ("Card2/Buy"), is the path. A "*" in a name stands for any
// run of letters: "Ability*Button".
std::vector<SceneObject*> ShownObjectsAt(std::string_view path);

}  // namespace fk
