// The small things that the monster widgets and screens are built of.
#pragma once

#include <string_view>

#include "scenes/builders.h"

namespace fk {

// White, to be tinted.
inline constexpr std::string_view kDisc = "UI/Monsters/disc";

// A disc that the code tints, with an "Emblem" that it fills.
Widget TypeBadge(SceneObject& parent, float size);
// A bar whose "Fill" the code tints.
Widget HealthBar(SceneObject& parent, Vec2 size);
// Hidden at first.
Widget TiredMarker(SceneObject& parent, float size);
// Points down from a popup of drinks to the bar that has opened it. Hidden at first.
Widget PopupArrow(SceneObject& parent);

}  // namespace fk
