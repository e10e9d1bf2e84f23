// Two small components of the camera view.
#pragma once

#include "engine/component.h"
#include "engine/render/camera.h"

namespace fk {

class Animator;

// The flash of a photo. It covers the screen from the moment it is shown, and hides itself when it has faded.
class CaptureEffectFadeOut : public Component {
 public:
  Ref<Animator> animator;

  void StartFadeOut();
  void DisableObject();

  void OnShow() override;
};

// Gives the camera on its object a fog of its own.
class CameraFogSetter : public Component {
 public:
  bool enableFog = true;
  Color fogColor = kBlack;
  float fogDensity = 0.01f;
  FogMode fogMode = FogMode::ExponentialSquared;
  // From the camera itself.
  float fogStartDistance = 0;
  float fogEndDistance = 300;

  void OnShow() override;
  void OnHide() override;

 private:
  void Apply();
  void Revert();

  Fog revertFog_;
};

}  // namespace fk
