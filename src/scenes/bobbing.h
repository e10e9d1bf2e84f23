#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

// Keeps a decoration gently moving about its pose, on unscaled time. It owns the object's position and rotation, so
// entrances and anchors go on a group above it.
class Bobbing : public Component {
 public:
  // The phase is a share of the period, to keep neighbours out of step.
  Bobbing(float height, float degrees, float periodSeconds, float phase = 0)
      : height_(height), degrees_(degrees), periodSeconds_(periodSeconds), phase_(phase) {}

  void OnCreate() override;
  void OnAnimate() override;

 private:
  float height_;
  float degrees_;
  float periodSeconds_;
  float phase_;
  Vec3 restPosition_;
};

}  // namespace fk
