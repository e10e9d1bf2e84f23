/*
 * Builds small parts out of Picture and Bar; callers fetch "Emblem" and "Fill" by these exact
 * names.
 */
#include "scenes/screens/monster_parts.h"

namespace fk {

Widget TypeBadge(SceneObject& parent, float size) {
  const Widget badge = Picture(parent, "Type", kDisc, size);
  // Scales with the disc: a badge of 1 gets an emblem of 0.68.
  Picture(badge, "Emblem", "", size * 0.68f);
  return badge;
}

Widget HealthBar(SceneObject& parent, Vec2 size) { return Bar(parent, "HealthBar", size, "UI/Bars/plain"); }

Widget TiredMarker(SceneObject& parent, float size) {
  return Picture(parent, "Tired", "UI/Monsters/tired", size).Hidden();
}

Widget PopupArrow(SceneObject& parent) { return Picture(parent, "PopupArrow", "UI/Monsters/popupArrow").Hidden(); }

}  // namespace fk
