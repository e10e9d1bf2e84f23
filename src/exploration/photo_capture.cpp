/*
 * Takes a photo in a routine that runs from the tap to the opening of the photo's dialog. Capture
 * holds the screen still, lets ShowStillImage swap in a still from the phone's camera where the
 * preview is used, draws the cameras into a texture and hands the result to the dialog.
 * isCapturingNow_ admits one photo at a time; the dialog's callbacks or CancelCapture clear it.
 * The saved mask, display texture and scale let both the normal and the cancelled path put the
 * screen back.
 */
#include "exploration/photo_capture.h"

#include <fmt/format.h>

#include "core/manager_component.h"
#include "core/menu_screen_to_scene_object_linker.h"
#include "engine/render/camera.h"
#include "engine/render/renderer.h"
#include "engine/render/texture.h"
#include "engine/scene.h"
#include "exploration/camera_effects.h"
#include "exploration/photo.h"
#include "exploration/webcam_texture_applier.h"
#include "platform/analytics.h"
#include "social/facebook_manager.h"
#include "state/all_persistent_info.h"
#include "ui/audio_player.h"
#include "ui/input_manager.h"

namespace fk {
namespace {

constexpr int kPhotoWidth = 1024;
constexpr int kStillWidth = 1536;

void ReportPhoto(std::string_view what) { Analytics::DesignEvent(fmt::format("Social:Photo:{}", what)); }

}  // namespace

void PhotoCapture::OnCreate() {
  mainCamera = FindWithTag(InputManager::kCameraTag)->Get<Camera>();
  cameras.push_back(mainCamera);
}

void PhotoCapture::CaptureClick() {
  if (std::exchange(isCapturingNow_, true)) return;
  runningCaptureRoutine_ = ManagerComponent::instance().StartRoutine(Capture());
}

Routine PhotoCapture::Capture() {
  freezeView(true);
  // Saved before anything narrows the mask, because DressForPhoto(false) writes this value back,
  // also when CancelCapture calls it.
  oldMask_ = mainCamera->cullingMask;
  MenuScreenToSceneObjectLinker::instance()->object().Get<AudioPlayer>()->PlaySound("CameraShutter");
  // The last photo's flash may still be fading.
  captureEffect->DisableObject();
  captureEffect->object().SetActive(true);
  prepareObjects();
  co_await NextFrame();

  if (UsesPreview()) co_await ShowStillImage();
  freezeView(false);
  // A screen half as wide as it is high has an aspect of 0.5, which gives a photo of 1024 by 2048.
  const Vec2 snapshotSize{kPhotoWidth, kPhotoWidth / Screen::aspect()};
  const std::shared_ptr<Texture> screenShot = DrawPhoto(snapshotSize);
  restoreObjects(false);
  ShowPhoto(screenShot, snapshotSize);
  // The photo is already a separate texture by now, so changing the display back does not touch
  // it.
  RestoreDisplay();
  // The preview rests while the dialog is open. The dialog's callbacks bring it back through
  // ResumePreview.
  if (UsesPreview()) WebcamTextureApplier::instance()->StopPreview(true);
  co_await NextFrame();

  captureEffect->StartFadeOut();
}

Routine PhotoCapture::ShowStillImage() {
  const Ref<WebcamTextureApplier> preview = WebcamTextureApplier::instance();
  Material& display = displayMaterial();
  // Kept for RestoreDisplay, and so read before the still replaces them.
  webcamDisplayTexture_ = display.mainTexture;
  webcamDisplayScale_ = display.textureScale;
  if (preview->CameraIsRunning()) {
    // Set before the request, so that an answer that comes at once can clear it and end the wait
    // below.
    takingGoodQualityWebcamView_ = true;
    preview->CaptureStillImage(kStillWidth, static_cast<int>(Screen::aspect() * kStillWidth),
                               {this, &PhotoCapture::OnCaptureImageGet});
    co_await Until([this] { return !takingGoodQualityWebcamView_; });
  }
  // Without a still the display keeps its own picture, and just the scale changes.
  if (capturedTexture_) {
    display.mainTexture = capturedTexture_;
    preview->ScaleForAspectRatio(capturedTexture_->width(), capturedTexture_->height());
  }
  display.textureScale = {1, 1};
}

void PhotoCapture::OnCaptureImageGet(bool /*isSuccess*/, std::shared_ptr<Texture> texture) {
  // An answer that comes after CancelCapture is dropped. Its texture would otherwise stay behind
  // for the next photo.
  if (!isCapturingNow_) return;
  capturedTexture_ = std::move(texture);
  takingGoodQualityWebcamView_ = false;
}

std::shared_ptr<Texture> PhotoCapture::DrawPhoto(Vec2 snapshotSize) {
  const int frameHeight = static_cast<int>(snapshotSize.y);
  const auto renderTex = std::make_shared<RenderTexture>(kPhotoWidth, frameHeight, 24);
  DressForPhoto(true);
  // The cameras share one target, so each draws over the ones before it. Clearing targetTexture
  // sends a camera back to the screen.
  for (const Ref<Camera>& camera : cameras) {
    if (!camera->object().activeInHierarchy()) continue;
    camera->targetTexture = renderTex;
    camera->Render();
    camera->targetTexture = nullptr;
  }
  DressForPhoto(false);

  // A picture that is wider than the screen leaves bars above and below, which are cut off.
  const std::shared_ptr<Texture> still = std::exchange(capturedTexture_, nullptr);
  const int pictureWidth = still ? still->width() : mainCamera->pixelWidth();
  const int pictureHeight = still ? still->height() : mainCamera->pixelHeight();
  // In a frame of 1024 by 2048, a still of 1536 by 768 fills 1024 * 768 / 1536 = 512 rows, read
  // from row (2048 - 512) / 2 = 768. A picture taller than the frame is held to the frame's
  // height.
  const int height = std::min(frameHeight, kPhotoWidth * pictureHeight / pictureWidth);
  return std::make_shared<Texture>(renderTex->ReadPixels(0, (frameHeight - height) / 2, kPhotoWidth, height));
}

// DrawPhoto dresses and undresses with no wait in between, so the dressed state does not last into
// another frame. Undressing switches on each of turnOffObjects, whatever its state was before.
void PhotoCapture::DressForPhoto(bool dressed) {
  if (fk_icon) fk_icon->SetActive(dressed);
  for (const Ref<SceneObject>& part : turnOffObjects) part->SetActive(!dressed);
  mainCamera->cullingMask = dressed ? MaskOf(kLogoLayer) : oldMask_;
}

void PhotoCapture::ShowPhoto(const std::shared_ptr<Texture>& screenShot, Vec2 snapshotSize) {
  const std::string photoBytes = EncodeJpeg(screenShot->image(), kPhotoQuality);
  ReportPhoto("Capture");
  // The dialog can outlive the scene, and must still close then.
  const Ref<PhotoCapture> self = *this;
  const auto onCancel = [self] {
    if (!self) return true;
    self->isCapturingNow_ = false;
    self->ResumePreview();
    return true;
  };
  // The callback keeps its own copy of the bytes, since it can run long after this method has
  // returned.
  SaveAndShowPhoto(screenShot, photoBytes, snapshotSize, onCancel,
                   [self, photoBytes] { return !self || self->Share(photoBytes); });
}

bool PhotoCapture::Share(const std::string& photoBytes) {
  ReportPhoto("FB_Init");
  // A new photo is allowed at once, but the preview waits for the result, whether the photo was
  // shared or not.
  isCapturingNow_ = false;
  const auto onResult = [this](bool shared) {
    ResumePreview();
    if (shared) ReportPhoto("FB_Shared");
  };
  FacebookManager::instance().PostCapturedImage(photoBytes, {this, onResult});
  return true;
}

void PhotoCapture::CancelCapture() {
  captureEffect->DisableObject();
  // The flash can outlast the routine, so it is switched off before this test. Once the routine
  // has ended, the screen is already restored and isCapturingNow_ is left to the dialog's
  // callbacks.
  if (runningCaptureRoutine_.IsDone()) return;
  runningCaptureRoutine_.Stop();
  isCapturingNow_ = false;
  takingGoodQualityWebcamView_ = false;
  capturedTexture_ = nullptr;
  freezeView(false);
  DressForPhoto(false);
  restoreObjects(true);
  RestoreDisplay();
  if (UsesPreview()) ResumePreview();
}

bool PhotoCapture::UsesPreview() const {
  // ShowStillImage and Capture use the applier without a test of their own, so they rely on this
  // one.
  return !arSessionRunning() && WebcamTextureApplier::instance() && AllPersistentInfo::instance().ARCameraEnabled;
}

Material& PhotoCapture::displayMaterial() const { return *webcamDisplayObj->Get<Renderer>()->material(); }

void PhotoCapture::RestoreDisplay() {
  // Taking the texture out makes a second call do nothing. It is also null when no still was
  // tried.
  const std::shared_ptr<Texture> saved = std::exchange(webcamDisplayTexture_, nullptr);
  if (!saved) return;
  displayMaterial().mainTexture = saved;
  displayMaterial().textureScale = webcamDisplayScale_;
  WebcamTextureApplier::instance()->ScaleForAspectRatio(saved->width(), saved->height());
}

void PhotoCapture::ResumePreview() {
  const Ref<WebcamTextureApplier> preview = WebcamTextureApplier::instance();
  if (!arSessionRunning() && preview && preview->isShown() && permissionGranted()) preview->StartPreview();
}

}  // namespace fk
