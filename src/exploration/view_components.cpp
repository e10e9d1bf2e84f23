/*
 * Adjusts how cameras and objects are drawn: a projection enlarged to part of the view, a camera
 * drawing into a texture, a random drift and a damper for animated movement. The projection is
 * worked out once, at creation, and the texture is made anew at each show, while the drift and the
 * damper run frame by frame.
 */
#include "exploration/view_components.h"

#include <cmath>

#include "engine/clock.h"
#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene_object.h"

namespace fk {

// Stretches the rect, given in 0 to 1, over clip space, -1 to 1, so neither side may be zero. With
// x 0.5 and width 0.5 the scale is 2 and the offset (1 - 1) / 0.5 - 1 = -1, which takes the middle
// of the view to the left edge.
Mat4 SetCameraViewport::SetScissorRect(Rect rect, const Mat4& projection) {
  Mat4 magnify(1);
  magnify[0][0] = 1 / rect.width;
  magnify[1][1] = 1 / rect.height;
  magnify[3] = Vec4((1.0f - 2.0f * rect.min()) / rect.size() - 1.0f, 0, 1);
  return magnify * projection;
}

void SetCameraViewport::OnCreate() {
  Camera& camera = *object().Get<Camera>();
  camera.customProjection = SetScissorRect(cameraViewportRect, camera.projectionMatrix());
}

void ShadowCameraController::OnFirstFrame() { object().Get<Camera>()->replacementShader = plainBlackShader; }

void ShadowCameraController::OnShow() {
  const auto picture = std::make_shared<RenderTexture>(shadowTextureWidth, shadowTextureHeight, shadowTextureDepth);
  object().Get<Camera>()->targetTexture = picture;
  shadowDisplayQuad->material()->mainTexture = picture;
}

void ShadowCameraController::OnHide() { object().Get<Camera>()->targetTexture = nullptr; }

void RecognitionRectangleAnimator::Drift::ChangePace() {
  secondsAtThisPace = Random::Range(1, 5);
  speed = Random::Range(0.1f, 2);
}

float RecognitionRectangleAnimator::Drift::Advance(float seconds) {
  constexpr float kReach = 0.1f;
  // Summing the phase, instead of multiplying time by speed, keeps the object from jumping when
  // the pace changes.
  phase += seconds * speed;
  secondsAtThisPace -= seconds;
  if (secondsAtThisPace <= 0) ChangePace();
  return std::sin(phase) * kReach;
}

void RecognitionRectangleAnimator::OnFirstFrame() {
  for (Drift* drift : {&x_, &y_}) {
    drift->phase = Random::Range(0, 10);
    drift->ChangePace();
  }
}

void RecognitionRectangleAnimator::OnFrame() {
  object().SetLocalPosition({x_.Advance(Time::delta()), y_.Advance(Time::delta()), object().localPosition().z});
}

void AnimatedPositionLimiter::OnFirstFrame() {
  // The other object must be set by now, as the routine that undoes its shift is started only
  // here.
  if (anotherObjectToMoveInstead) StartRoutine(PutOtherObjectBack());
}

void AnimatedPositionLimiter::OnLateFrame() {
  const int axis = static_cast<int>(movementDirection) % 3;
  const float sign = movementDirection < Axis::NegativeX ? 1 : -1;
  const float excess = sign * object().localPosition()[axis] - limiterStartDistance;
  if (excess <= 0) return;

  SceneObject& moved = anotherObjectToMoveInstead ? *anotherObjectToMoveInstead : object();
  Vec3 position = moved.localPosition();
  if (anotherObjectToMoveInstead) originalPositionOfAnotherObject_ = position;
  // With a start of 0.5 and a factor of 0.5, a z of 0.9 has an excess of 0.4 and goes back by 0.2,
  // to 0.7.
  position[axis] -= sign * excess * (1 - limiterFactor);
  moved.SetLocalPosition(position);
}

Routine AnimatedPositionLimiter::PutOtherObjectBack() {
  while (anotherObjectToMoveInstead) {
    co_await EndOfFrame();
    if (anotherObjectToMoveInstead && originalPositionOfAnotherObject_) {
      anotherObjectToMoveInstead->SetLocalPosition(*originalPositionOfAnotherObject_);
    }
    // Forgotten after use, so that a later frame without excess does not bring back an old
    // position.
    originalPositionOfAnotherObject_.reset();
  }
}

}  // namespace fk
