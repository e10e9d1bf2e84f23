// Small components that adjust how a camera or an object of the camera screen is drawn.
#pragma once

#include <optional>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/render/material.h"

namespace fk {

class Renderer;

// Magnifies a part of its camera's view to fill the picture.
class SetCameraViewport : public Component {
 public:
  static Mat4 SetScissorRect(Rect rect, const Mat4& projection);
  void OnCreate() override;

  // In fractions of the view.
  Rect cameraViewportRect{0, 0, 1, 1};
};

// Makes its camera draw silhouettes, and shows them on a quad.
class ShadowCameraController : public Component {
 public:
  void OnFirstFrame() override;
  void OnShow() override;
  void OnHide() override;

  Shader plainBlackShader = Shader::PlainBlack;
  Ref<Renderer> shadowDisplayQuad;
  int shadowTextureWidth = 256;
  int shadowTextureHeight = 256;
  int shadowTextureDepth = 0;
};

// Lets its object drift round its parent's origin, like a hand-held sight.
class RecognitionRectangleAnimator : public Component {
 public:
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  struct Drift {
    void ChangePace();
    float Advance(float seconds);

    float phase = 0;
    float speed = 1;
    float secondsAtThisPace = 0;
  };

  Drift x_;
  Drift y_;
};

// Damps what an animation moves its object beyond a distance along one axis.
class AnimatedPositionLimiter : public Component {
 public:
  enum class Axis { PositiveX, PositiveY, PositiveZ, NegativeX, NegativeY, NegativeZ };

  void OnFirstFrame() override;
  void OnLateFrame() override;

  Axis movementDirection = Axis::PositiveZ;
  float limiterStartDistance = 0.5f;
  float limiterFactor = 0.5f;
  // If set, it is moved back by the excess instead, and only while the frame is drawn.
  Ref<SceneObject> anotherObjectToMoveInstead;

 private:
  Routine PutOtherObjectBack();

  std::optional<Vec3> originalPositionOfAnotherObject_;
};

}  // namespace fk
