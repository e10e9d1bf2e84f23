#pragma once

#include <memory>

#include "engine/application.h"
#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"
#include "platform/bridge/java_object.h"

namespace fk {

class CameraTexture;
class Texture;

// Shows the back camera's live picture on the quad that it sits on, for as long as that is shown.
class WebcamTextureApplier : public Component {
 public:
  using OnStarted = Delegate<void(bool)>;

  // Empty until the quad has been shown once.
  static Ref<WebcamTextureApplier> instance();

  // The vertical field of view, in degrees, with which a 3D camera matches the picture. Measured at each start.
  float cameraFOV = 60;

  bool CameraIsRunning() const;
  void StartPreview();
  void StopPreview(bool nullTexture);
  // Does nothing without the camera permission. An `fps` of 0 leaves the rate to the device.
  void PlayWithPreferedResolution(int width, int height, OnStarted afterStartCallback, int fps);
  // Answers at once, in the size of the preview whatever is asked for, or never when there is no preview.
  void CaptureStillImage(int captureW, int captureH, Delegate<void(bool, std::shared_ptr<Texture>)> callback);

  // Makes the quad as wide as the screen, in the shape of such a picture.
  void ScaleForAspectRatio(float width, float height);
  float AdjustFOV();

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnFrame() override;
  void OnRemove() override;

 private:
  Routine WaitForCamera();
  void OnCameraStarted(bool isSuccess);
  void TurnForOrientation();

  Screen::Orientation prevScreenOrientation_ = Screen::Orientation::LandscapeLeft;
  Vec3 startQuadScale_{1, 1, 1};
  std::shared_ptr<CameraTexture> webcamTexture_;
  JavaObject motionInstance_;
  OnStarted internalCallback_;
  RoutineHandle startRoutine_;
};

}  // namespace fk
