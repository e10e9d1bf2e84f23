/*
 * Runs the camera preview on a quad and fits the quad to it. A start measures the field of view,
 * replaces the texture and leaves a routine waiting until the camera runs; only then are the
 * picture, its size and its mirroring applied and the callback called. Showing the quad starts
 * this and hiding it stops it, while each frame follows the screen's orientation and updates the
 * texture.
 */
#include "exploration/webcam_texture_applier.h"

#include <cmath>

#include "core/devices/permissions.h"
#include "core/manager_component.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "platform/camera_texture.h"
#include "platform/device.h"

namespace fk {
namespace {

using namespace qrvPlugin::Permissions;

constexpr int kPreviewWidth = 640;
constexpr int kPreviewHeight = 480;

struct Current {
  Ref<WebcamTextureApplier> applier;
};

bool HasCamera() { return !Device::cameraNames().empty(); }

// Proportional to the extent seen at a given distance, so the quotient of two of these is an
// aspect ratio, which that of the angles is not.
float HalfTangent(float degrees) { return std::tan(glm::radians(degrees / 2)); }

}  // namespace

Ref<WebcamTextureApplier> WebcamTextureApplier::instance() { return Singleton<Current>().applier; }

void WebcamTextureApplier::OnCreate() {
  Singleton<Current>().applier = *this;
  // Kept because ScaleForAspectRatio overwrites the scale and must start from the same height each
  // time.
  startQuadScale_ = object().localScale();
}

void WebcamTextureApplier::OnRemove() {
  // A newer applier may have taken the place by now, and must keep it.
  if (instance().get() == this) Singleton<Current>().applier = {};
}

void WebcamTextureApplier::OnShow() {
  TurnForOrientation();
  PlayWithPreferedResolution(kPreviewWidth, kPreviewHeight, nullptr, 0);
}

void WebcamTextureApplier::OnHide() { StopPreview(false); }

void WebcamTextureApplier::OnFrame() {
  if (Screen::orientation() != prevScreenOrientation_) TurnForOrientation();
  if (webcamTexture_) webcamTexture_->Update();
}

void WebcamTextureApplier::TurnForOrientation() {
  prevScreenOrientation_ = Screen::orientation();
  // Any other orientation leaves the quad turned as it was.
  if (prevScreenOrientation_ == Screen::Orientation::LandscapeRight) object().SetLocalEulerAngles({0, 0, 180});
  if (prevScreenOrientation_ == Screen::Orientation::LandscapeLeft) object().SetLocalEulerAngles({0, 0, 0});
}

bool WebcamTextureApplier::CameraIsRunning() const {
  return webcamTexture_ && webcamTexture_->isPlaying() && HasCamera();
}

void WebcamTextureApplier::StartPreview() {
  if (!CameraIsRunning()) PlayWithPreferedResolution(kPreviewWidth, kPreviewHeight, nullptr, 0);
}

void WebcamTextureApplier::StopPreview(bool nullTexture) {
  startRoutine_.Stop();
  if (webcamTexture_) webcamTexture_->Stop();
  if (nullTexture) webcamTexture_ = nullptr;
}

void WebcamTextureApplier::PlayWithPreferedResolution(int width, int height, OnStarted afterStartCallback, int fps) {
  if (CrossPlatform::IsPermissionGranted(Permission::CAMERA) != PermissionStatus::GRANTED) return;
  cameraFOV = AdjustFOV();
  internalCallback_ = std::move(afterStartCallback);

  // Also ends a wait still going on from an earlier start, whose callback has just been replaced.
  StopPreview(true);
  webcamTexture_ = std::make_shared<CameraTexture>(width, height, fps);
  if (HasCamera()) webcamTexture_->Play();
  startRoutine_ = ManagerComponent::instance().StartRoutine(WaitForCamera());
}

Routine WebcamTextureApplier::WaitForCamera() {
  // The routine runs on the manager and can outlive this component, so it has to check this
  // reference before touching any member.
  const Ref<WebcamTextureApplier> self = *this;
  co_await Until([&self] { return !self || self->CameraIsRunning(); });
  if (self) OnCameraStarted(true);
}

void WebcamTextureApplier::OnCameraStarted(bool isSuccess) {
  object().Get<Renderer>()->material()->mainTexture = webcamTexture_;
  ScaleForAspectRatio(webcamTexture_->width(), webcamTexture_->height());
  // Must follow the scaling, which sets all three axes anew and would undo the flip.
  if (webcamTexture_->videoVerticallyMirrored()) object().SetLocalScale(object().localScale() * Vec3(1, -1, 1));
  internalCallback_(isSuccess);
}

void WebcamTextureApplier::ScaleForAspectRatio(float width, float height) {
  // For a starting height of 10 and a screen aspect of 2, a 640 by 480 picture gets a width of 20
  // and a height of 15, more than the starting height.
  const float quadWidth = startQuadScale_.y * Screen::aspect();
  object().SetLocalScale({quadWidth, quadWidth * height / width, 1});
}

float WebcamTextureApplier::AdjustFOV() {
  if (!motionInstance_) motionInstance_ = JavaClass("com.qrvPlugin.CameraPlugin.CameraPlugin").New();
  motionInstance_.CallStatic("ChooseBackCamera");
  motionInstance_.CallStatic("OpenCamera");
  const float horizontal = motionInstance_.CallStatic<float>("getHorizontalViewAngleOfBackCamera");
  const float vertical = motionInstance_.CallStatic<float>("getVerticalViewAngleOfBackCamera");
  motionInstance_.CallStatic("CloseCamera");

  // Angles of 60 across and 50 down give 0.577 / 0.466 = 1.24, not above 4:3, so the result comes
  // from the width: on a 16:9 screen 2 * atan(0.577 / 1.778), about 36 degrees.
  if (HalfTangent(horizontal) / HalfTangent(vertical) > 4.0f / 3) return vertical;
  return 2 * glm::degrees(std::atan(HalfTangent(horizontal) / Screen::aspect()));
}

void WebcamTextureApplier::CaptureStillImage(int /*captureW*/, int /*captureH*/,
                                             Delegate<void(bool, std::shared_ptr<Texture>)> callback) {
  if (webcamTexture_) callback(true, std::make_shared<Texture>(webcamTexture_->CopyImage()));
}

}  // namespace fk
