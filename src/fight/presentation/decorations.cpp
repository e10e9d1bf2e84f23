/*
 * Turns objects a little each frame: towards a camera, or at a fixed speed scaled by the frame's
 * time. Random values are drawn once, in the first frame, and kept from then on.
 */
#include "fight/presentation/decorations.h"

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "fight/presentation/fight_3d_actions.h"

namespace fk {

void LookAtCamera::LookAtCam() {
  if (lookAtCamera) object().LookAt(lookAtCamera->object().position());
}

void LookAtCamera::OnFirstFrame() {
  if (!lookAtCamera) {
    // With no tagged camera the reference stays empty, and LookAtCam does nothing.
    if (const SceneObject* tagged = FindWithTag(Fight3DActions::kCameraTag)) lookAtCamera = tagged->Get<Camera>();
  }
  if (lookOnlyOnce) LookAtCam();
}

void LookAtCamera::OnFrame() {
  if (!lookOnlyOnce) LookAtCam();
}

void GlowingRingRotator::OnFirstFrame() {
  for (int axis = 0; axis < 3; ++axis) rotSpeed_[axis] = Random::Range(-maxRotationSpeed, maxRotationSpeed);
  // Multiplies the size the ring was given. A factor of 1.2 allows 0.83 to 1.2 times that size.
  object().SetLocalScale(object().localScale() *
                         Random::Range(1 / maxSizeRandomizationFactor, maxSizeRandomizationFactor));
}

void GlowingRingRotator::OnFrame() { object().Rotate(rotSpeed_ * Time::delta()); }

void VictoryRayAnimator::OnFrame() {
  object().SetEulerAngles(object().eulerAngles() + Vec3(0, 0, rotationSpeed * Time::delta()));
}

}  // namespace fk
