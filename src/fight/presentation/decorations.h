// Small components that keep their object moving.
#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Camera;

// Points the object's +z at a camera.
class LookAtCamera : public Component {
 public:
  // Empty for the fight's 3D camera.
  Ref<Camera> lookAtCamera;
  bool lookOnlyOnce = false;

  void LookAtCam();

  void OnFirstFrame() override;
  void OnFrame() override;
};

// Gives a ring a random size, and tumbles it at random speeds.
class GlowingRingRotator : public Component {
 public:
  // Degrees a second, about each axis.
  float maxRotationSpeed = 300;
  float maxSizeRandomizationFactor = 1.2f;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Vec3 rotSpeed_;
};

class VictoryRayAnimator : public Component {
 public:
  // Degrees a second, about the world's z axis.
  float rotationSpeed = 1;

  void OnFrame() override;
};

}  // namespace fk
