/*
 * Plays the states of the photo flash, and exchanges the global fog for a camera's own while that
 * camera renders.
 */
#include "exploration/camera_effects.h"

#include "engine/animation/animator.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {

void CaptureEffectFadeOut::OnShow() { animator->Play("FreezeFrame"); }

void CaptureEffectFadeOut::StartFadeOut() { animator->Play("Capture"); }

void CaptureEffectFadeOut::DisableObject() { object().SetActive(false); }

void CameraFogSetter::OnShow() {
  Camera& camera = *object().Get<Camera>();
  camera.beforeRender.Add(this, &CameraFogSetter::Apply);
  camera.afterRender.Add(this, &CameraFogSetter::Revert);
}

void CameraFogSetter::OnHide() {
  Camera* const camera = object().Get<Camera>();
  if (!camera) return;
  camera->beforeRender.RemoveAllOf(*this);
  camera->afterRender.RemoveAllOf(*this);
}

void CameraFogSetter::Apply() {
  // The renderer measures fog from the near plane.
  const float near = object().Get<Camera>()->nearClipPlane;
  // The fog is shared by the whole renderer, so the previous one is kept for Revert. With a near
  // plane at 0.3, a start distance of 10 is passed on as 9.7.
  revertFog_ = std::exchange(
      Singleton<Fog>(), Fog{enableFog, fogColor, fogMode, fogDensity, fogStartDistance - near, fogEndDistance - near});
}

void CameraFogSetter::Revert() { Singleton<Fog>() = revertFog_; }

}  // namespace fk
