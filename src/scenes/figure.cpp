/*
 * Nests two objects to hold a figure: the outer one places, scales and tilts it, and the inner one
 * turns it.
 */
#include "scenes/figure.h"

#include "scenes/builders.h"

namespace fk {

SceneObject& FigureHolder(SceneObject& parent, std::string name, Vec2 feet, float scale, float turn) {
  constexpr float kFigureZ = 25;
  constexpr float kViewedFromAboveDegrees = 10;
  const Widget stand = Group(parent, name + "Stand").At(feet).Z(kFigureZ).Scale(scale);
  stand->SetLocalEulerAngles({-kViewedFromAboveDegrees, 0, 0});
  SceneObject& holder = stand->AddChild(std::move(name));
  // Turning inside the tilt keeps the figure upright on its stand, whatever the angle.
  holder.SetLocalEulerAngles({0, 180 + turn, 0});
  return holder;
}

}  // namespace fk
