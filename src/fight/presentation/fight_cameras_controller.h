#pragma once

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Camera;

// Fits the cameras of the background and of the stage to the screen, so that the design's width is always in view, and
// shakes them.
class FightCamerasController : public Component {
 public:
  Ref<Camera> background2DCamera;
  Ref<Camera> fight3DCamera;
  float defaultRatio = 16.0f / 9;

  // Replaces a shake in progress.
  void ShakeCameras();

  void changeViewFor2DCamera(float screenAspect);
  void changeViewFor3DCamera(float screenAspect);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  Routine Shake();

  float background2DCameraDefaultSize_ = 0;
  glm::ivec2 background2DCameraPrevPixels_{0, 0};
  Vec3 background2DCameraDefaultPosition_;
  float fight3DCameraDefaultFOV_ = 0;
  glm::ivec2 fight3DCameraPrevPixels_{0, 0};
  Vec3 fight3DCameraDefaultPosition_;
};

}  // namespace fk
