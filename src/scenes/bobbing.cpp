/*
 * Each frame moves the phase on within 0 to 1 and sets the whole pose from it, so errors don't add
 * up.
 */
#include "scenes/bobbing.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/scene_object.h"

namespace fk {

void Bobbing::OnCreate() { restPosition_ = object().localPosition(); }

void Bobbing::OnAnimate() {
  phase_ = Repeat(phase_ + Time::unscaledDelta() / periodSeconds_, 1);
  const float angle = 2 * kPi * phase_;
  object().SetLocalPosition(restPosition_ + kUp * (height_ * std::sin(angle)));
  // Cosine against the height's sine: the tilt is greatest as the object passes its rest height,
  // and zero at the top and bottom.
  object().SetLocalEulerAngles({0, 0, degrees_ * std::cos(angle)});
}

}  // namespace fk
