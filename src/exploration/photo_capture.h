#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/math.h"

namespace fk {

class Camera;
class CaptureEffectFadeOut;
class Material;
class Texture;

// Takes photos of the camera screen: the camera's picture with the objects and the logo over it, and no buttons.
class PhotoCapture : public Component {
 public:
  // The only layer of the interface that a photo shows.
  static constexpr char kLogoLayer[] = "2D 1";

  Ref<CaptureEffectFadeOut> captureEffect;
  // Hidden while the photo is drawn.
  std::vector<Ref<SceneObject>> turnOffObjects;
  // The camera of the interface. It is found on creation, and draws last.
  Ref<Camera> mainCamera;
  // Those that are active draw the photo, back to front.
  std::vector<Ref<Camera>> cameras;
  // Optional.
  Ref<SceneObject> fk_icon;
  Ref<SceneObject> webcamDisplayObj;

  // What the screen knows. An empty one answers false.
  Delegate<bool()> permissionGranted;
  Delegate<bool()> arSessionRunning;
  // What the screen does with its objects: holds them and the view still; hides their buttons and poses them; gives
  // the buttons back, and the poses too unless the photo was cancelled.
  Delegate<void(bool frozen)> freezeView;
  Action prepareObjects;
  Delegate<void(bool cancelled)> restoreObjects;

  // From the tap until the photo's dialog closes. Taps are ignored meanwhile.
  bool isCapturingNow() const { return isCapturingNow_; }
  void CaptureClick();
  // Puts back whatever a photo in progress has changed. Harmless at any other time.
  void CancelCapture();

  void OnCreate() override;
  void OnRemove() override { runningCaptureRoutine_.Stop(); }

 private:
  Routine Capture();
  Routine ShowStillImage();
  void OnCaptureImageGet(bool isSuccess, std::shared_ptr<Texture> texture);
  std::shared_ptr<Texture> DrawPhoto(Vec2 snapshotSize);
  void DressForPhoto(bool dressed);
  void ShowPhoto(const std::shared_ptr<Texture>& screenShot, Vec2 snapshotSize);
  bool Share(const std::string& photoBytes);
  bool UsesPreview() const;
  Material& displayMaterial() const;
  void RestoreDisplay();
  void ResumePreview();

  bool isCapturingNow_ = false;
  RoutineHandle runningCaptureRoutine_;
  std::uint32_t oldMask_ = 0;
  bool takingGoodQualityWebcamView_ = true;
  std::shared_ptr<Texture> capturedTexture_;
  std::shared_ptr<Texture> webcamDisplayTexture_;
  Vec2 webcamDisplayScale_{1, 1};
};

}  // namespace fk
