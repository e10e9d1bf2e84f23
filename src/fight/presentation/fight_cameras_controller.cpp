/*
 * Fits the background camera and the stage camera to the screen's shape, and shakes both together.
 * OnCreate records their sizes and positions before anything changes them. Later changes start
 * from these records and not from the current values, so repeated resizes or shakes do not add up.
 */
#include "fight/presentation/fight_cameras_controller.h"

#include <cmath>
#include <utility>

#include "engine/random.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

constexpr int kShakeSteps = 8;
constexpr float kShakeStepSeconds = 0.05f;
// In units, for each step that is left.
constexpr float kBackgroundShake = 0.02f;
constexpr float kStageShake = 0.006f;

glm::ivec2 PixelsOf(const Camera& camera) { return {camera.pixelWidth(), camera.pixelHeight()}; }

// Stores the new size while comparing, so each change is reported once.
bool WasResized(const Camera& camera, glm::ivec2& knownPixels) {
  return std::exchange(knownPixels, PixelsOf(camera)) != PixelsOf(camera);
}

// The offset runs along the camera's own right and up, so the picture shifts sideways and upwards
// however the camera is turned.
void Displace(const Camera& camera, Vec3 home, Vec2 offset) {
  SceneObject& object = camera.object();
  object.SetPosition(home + object.right() * offset.x + object.up() * offset.y);
}

}  // namespace

void FightCamerasController::OnCreate() {
  background2DCameraDefaultSize_ = background2DCamera->orthographicSize;
  background2DCameraPrevPixels_ = PixelsOf(*background2DCamera);
  background2DCameraDefaultPosition_ = background2DCamera->object().position();
  fight3DCameraDefaultFOV_ = fight3DCamera->fieldOfView;
  fight3DCameraPrevPixels_ = PixelsOf(*fight3DCamera);
  fight3DCameraDefaultPosition_ = fight3DCamera->object().position();
}

void FightCamerasController::OnFirstFrame() {
  changeViewFor2DCamera(background2DCamera->aspect());
  changeViewFor3DCamera(fight3DCamera->aspect());
}

void FightCamerasController::OnFrame() {
  if (WasResized(*background2DCamera, background2DCameraPrevPixels_))
    changeViewFor2DCamera(background2DCamera->aspect());
  if (WasResized(*fight3DCamera, fight3DCameraPrevPixels_)) changeViewFor3DCamera(fight3DCamera->aspect());
}

// Keeps the visible width on screens narrower than defaultRatio: at half that ratio the size
// doubles. Wider screens keep the default.
void FightCamerasController::changeViewFor2DCamera(float screenAspect) {
  background2DCamera->orthographicSize = background2DCameraDefaultSize_ * std::max(1.0f, defaultRatio / screenAspect);
}

void FightCamerasController::changeViewFor3DCamera(float screenAspect) {
  const float narrowing = std::min(1.0f, screenAspect / defaultRatio);
  // Width goes with the tangent of the half angle, not with the angle. At half of defaultRatio, 60
  // degrees become about 98, not 120.
  const float halfHeight = std::tan(glm::radians(fight3DCameraDefaultFOV_ / 2)) / narrowing;
  fight3DCamera->fieldOfView = 2 * glm::degrees(std::atan(halfHeight));
}

void FightCamerasController::ShakeCameras() {
  // A new shake replaces a running one, as two at once would both set the positions. Any other
  // routine started on this component would stop too.
  StopAllRoutines();
  StartRoutine(Shake());
}

Routine FightCamerasController::Shake() {
  for (int i = kShakeSteps; i >= 1; --i) {
    // The swing shrinks from 8 steps to 1 over 0.4 seconds, and its vertical part changes sign
    // each time: -8, 7, -6 and so on. At first the background moves 0.16 units up or down, and the
    // stage 0.048.
    const Vec2 swing = Vec2(Random::Range(-1, 1), i % 2 == 1 ? 1 : -1) * static_cast<float>(i);
    Displace(*background2DCamera, background2DCameraDefaultPosition_, swing * kBackgroundShake);
    Displace(*fight3DCamera, fight3DCameraDefaultPosition_, swing * kStageShake);
    co_await Seconds(kShakeStepSeconds);
  }
  // The last step still leaves an offset, so both cameras are put back exactly.
  background2DCamera->object().SetPosition(background2DCameraDefaultPosition_);
  fight3DCamera->object().SetPosition(fight3DCameraDefaultPosition_);
}

}  // namespace fk
