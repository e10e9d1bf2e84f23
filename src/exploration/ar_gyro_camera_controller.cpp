/*
 * Chooses one of three ways to turn the camera and applies it in each late frame and on position
 * updates. Showing the component runs InitARGyroCamera, which samples the camera permission and
 * the motion support into two flags; Turn then branches on those flags instead of asking the
 * device again. Without motion support, the gravity readings are smoothed through rotationPrev_,
 * which carries over from frame to frame.
 */
#include "exploration/ar_gyro_camera_controller.h"

#include <cmath>

#include "core/devices/motion.h"
#include "core/devices/permissions.h"
#include "engine/clock.h"
#include "engine/render/camera.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "exploration/scanner_screen_actions.h"
#include "exploration/webcam_texture_applier.h"
#include "platform/sensors.h"
#include "state/all_persistent_info.h"

namespace fk {
namespace {

using Motion = qrvPlugin::Motion::CrossPlatform;

// The share of the way to the measured tilt that is covered in a second.
constexpr float kTiltResponse = 5;
// Without a camera picture the view is that of a 27 mm lens on a frame 24 mm wide.
constexpr float kTanOfHalfViewWidth = 12.0f / 27;

struct CurrentController {
  Ref<ARGyroCameraController> controller;
};

// Height is ignored: an object at x 3, z 3 gives 45 degrees, one straight along z gives 0.
float YawTowards(const SceneObject& object) {
  const Vec3 position = object.position();
  return glm::degrees(std::atan2(position.x, position.z));
}

Vec3 GravityOf(Vec3 acceleration) { return {acceleration.x, acceleration.y, -acceleration.z}; }

// Gravity pointing straight down gives zero angles, since its opposite is then already kUp.
Vec3 TiltFor(Vec3 gravity) { return -EulerAngles(FromToRotation(kUp, -Normalized(gravity))); }

}  // namespace

ARGyroCameraController* ARGyroCameraController::instance() { return Singleton<CurrentController>().controller.get(); }

bool ARGyroCameraController::IsCameraOn() {
  using namespace qrvPlugin::Permissions;
  return AllPersistentInfo::instance().ARCameraEnabled &&
         CrossPlatform::IsPermissionGranted(Permission::CAMERA) == PermissionStatus::GRANTED;
}

bool ARGyroCameraController::IsOrientationAvailable() {
  return Motion::IsFullMotionSupported() || (Motion::IsPartialMotionSupported() && Motion::IsCompassValueChangedOnce());
}

void ARGyroCameraController::OnCreate() { Singleton<CurrentController>().controller = *this; }

void ARGyroCameraController::OnShow() {
  freezeMonsters = false;
  InitARGyroCamera();
}

void ARGyroCameraController::OnHide() {
  if (isMotionSupported_) Motion::Stop();
}

// Refreshes permissionGranted_ as well, so it has to run before that flag is read.
void ARGyroCameraController::CalculateFov() {
  permissionGranted_ = IsCameraOn();
  float& fieldOfView = ARCameraObject->Get<Camera>()->fieldOfView;
  if (!permissionGranted_) {
    // Narrower screens get a larger angle: at an aspect of 16:9 the tangent is 0.444 / 1.778 =
    // 0.25, which gives about 28 degrees.
    fieldOfView = 2 * glm::degrees(std::atan(kTanOfHalfViewWidth / Screen::aspect()));
  } else if (const auto preview = WebcamTextureApplier::instance()) {
    fieldOfView = preview->cameraFOV;
  }
}

void ARGyroCameraController::InitARGyroCamera() {
  CalculateFov();
  isMotionSupported_ = IsOrientationAvailable();
  if (!permissionGranted_) {
    FaceClosestMonster();
  } else if (isMotionSupported_) {
    ARCameraObject->SetRotation({});
    Motion::Start();
  } else {
    const Vec3 tilt = TiltFor(GravityOf(Accelerometer::instance().acceleration()));
    EaseTowards({tilt.x, 0, tilt.z}, Time::delta());
  }
}

void ARGyroCameraController::GPSCoordinateChanged(Ref<SceneObject> closestMonster) {
  // A null leaves the last object in place, so the camera goes on facing it.
  if (!closestMonster || (isMotionSupported_ && permissionGranted_)) return;
  currClosestMonster_ = closestMonster;
  Turn();
}

void ARGyroCameraController::Turn() {
  if (freezeMonsters) return;
  if (!permissionGranted_) {
    FaceClosestMonster();
  } else if (isMotionSupported_) {
    Motion::RotateAccordingToMotion(*ARCameraObject);
  } else {
    TurnByGravity();
  }
}

void ARGyroCameraController::TurnByGravity() {
  const bool isUpsideDown = Screen::orientation() == Screen::Orientation::LandscapeRight;
  const auto samples = Accelerometer::instance().samples();
  for (const AccelerationSample& sample : samples) {
    Vec3 angles = TiltFor(GravityOf(sample.acceleration) * (isUpsideDown ? Vec3(-1, -1, 1) : Vec3(1)));
    if (currClosestMonster_) angles.y = YawTowards(*currClosestMonster_);
    // Each sample is eased by its own duration, so several in one frame add up.
    EaseTowards(angles, sample.deltaTime);
    if (ScannerScreenActions::accelerometerBroken()) FaceClosestMonster();
  }
  // The half turn is not kept in rotationPrev_, so the next easing starts without it. With no
  // samples the rotation was not set anew, and another half turn would undo the last.
  if (isUpsideDown && !samples.empty()) ARCameraObject->Rotate({0, 0, 180});
}

void ARGyroCameraController::EaseTowards(Vec3 eulerAngles, float seconds) {
  // A sample of 0.02 seconds covers 0.02 * 5, a tenth of the remaining way.
  rotationPrev_ = Slerp(rotationPrev_, Euler(eulerAngles), seconds * kTiltResponse);
  ARCameraObject->SetRotation(rotationPrev_);
}

void ARGyroCameraController::FaceClosestMonster() {
  if (currClosestMonster_) ARCameraObject->SetEulerAngles({0, YawTowards(*currClosestMonster_), 0});
}

}  // namespace fk
