/*
 * Drives the photo screen on a simulated phone and checks the picture that ends up in the gallery
 * folder. The Photos fixture builds the screen in its constructor and replaces the permission
 * check and the freeze callback with lambdas. Its tests activate the preview before CaptureClick,
 * then let time pass with Play, since a photo is drawn and saved over later frames. The CameraView
 * tests need no such screen and work on the camera texture and the fog directly.
 */
#include "exploration/photo_capture.h"

#include <fstream>

#include "dialogs/dialogs_manager.h"
#include "engine/render/camera.h"
#include "engine/scene.h"
#include "engine/singleton.h"
#include "exploration/camera_effects.h"
#include "exploration/photo.h"
#include "exploration/webcam_texture_applier.h"
#include "platform/camera_texture.h"
#include "platform/simulated_phone.h"
#include "scenes/builders.h"
#include "scenes/exploration/photo_parts.h"
#include "tests/exploration/map_test.h"

namespace fk {
namespace {

// A bare camera screen, over the main one.
class Photos : public MapTest {
 public:
  Photos() {
    Play("resize 1280 720\nphone permission.camera granted");
    const Widget screen = Group(NewObject("Root"), "Bare").Hidden();
    photo = screen->Add<PhotoCapture>();
    view = BuildWebcamView(screen, *photo);
    BuildPhotoEffects(screen, *photo);
    photo->permissionGranted = [] { return true; };
    // Keeps the last freeze request, so that a test can tell a released view from one still held.
    photo->freezeView = [this](bool freeze) { frozen = freeze; };
    screen->SetActive(true);
  }

  static bool previewRuns() { return WebcamTextureApplier::instance()->CameraIsRunning(); }
  static std::vector<Image> Gallery() {
    std::vector<Image> photos;
    std::error_code missing;
    // Given an error code, the iterator ends at once on a missing folder instead of throwing, so a
    // phone without photos yields an empty list.
    for (const auto& file :
         std::filesystem::directory_iterator(Application::dataFolder() / "storage/DCIM/Camera", missing)) {
      std::ifstream in(file.path(), std::ios::binary);
      photos.push_back(DecodeImage(std::string(std::istreambuf_iterator<char>(in), {})).value());
    }
    return photos;
  }

  Ref<PhotoCapture> photo;
  Ref<SceneObject> view;
  bool frozen = false;
};

TEST(PhotoFileName, IsNotPadded) { EXPECT_EQ(PhotoFileName(DateTime::Of(2024, 3, 5, 7, 8, 9)), "FK_202435789.jpg"); }

TEST_F(Photos, ShowTheCamerasPictureWithoutTheInterface) {
  view->SetActive(true);
  EXPECT_NEAR(WebcamTextureApplier::instance()->cameraFOV, 35.98f, 0.01f);
  const auto mask = photo->mainCamera->cullingMask;
  photo->CaptureClick();
  EXPECT_TRUE(frozen);
  Play("wait 2.5\nexpect \"Photo saved to the gallery\"");
  // A second click while the first result is still shown; the single picture found below proves
  // that it saves nothing more.
  photo->CaptureClick();
  Play("wait 0.2");
  EXPECT_FALSE(frozen || previewRuns() || photo->captureEffect->object().activeSelf());
  EXPECT_EQ(photo->mainCamera->cullingMask, mask);

  const std::vector<Image> saved = Gallery();
  ASSERT_EQ(saved.size(), 1u);
  // The screen's shape is kept: 1024 * 720 / 1280 = 576.
  ASSERT_EQ(saved[0].width(), 1024);
  ASSERT_EQ(saved[0].height(), 576);
  // Rows count up from the bottom, so 540 of 576 lies in the sky and 60 on the ground.
  const Color32 sky = saved[0].at(100, 540), ground = saved[0].at(100, 60);
  EXPECT_GT(sky.b, 220);
  EXPECT_GT(ground.g, ground.b + 40);

  Play("tap DialogCancel\nwait 0.5");
  EXPECT_FALSE(photo->isCapturingNow());
  EXPECT_TRUE(previewRuns());
}

TEST_F(Photos, SayWhenTheyWereNotSaved) {
  Play("phone permission.storage denied\nphone permission.camera denied");
  view->SetActive(true);
  photo->CaptureClick();
  Play("wait 2.5\nexpect \"Not saved. Check storage access in the app settings\"");
  EXPECT_TRUE(Gallery().empty());
}

TEST_F(Photos, CanBeCancelledBeforeTheyAreDrawn) {
  view->SetActive(true);
  photo->CaptureClick();
  // No frame has run since the click, so the cancel arrives before anything is drawn.
  photo->CancelCapture();
  Play("wait 1");
  EXPECT_FALSE(frozen || photo->isCapturingNow() || photo->captureEffect->object().activeSelf());
  EXPECT_TRUE(previewRuns());
  EXPECT_TRUE(Gallery().empty());
  EXPECT_TRUE(DialogsManager::instance().activeDialogs().empty());
}

using CameraView = EngineTest;

TEST_F(CameraView, SceneryFollowsThePhoneOnlyWhileTheCameraPlays) {
  CameraTexture texture(640, 480, 0);
  const auto pictureAt = [&](float heading) {
    SimulatedPhone::instance().SetHeading(heading);
    texture.Update();
    // One row of pixels is enough to tell two views apart, and as PNG text it compares with a
    // plain ==.
    return EncodePng(texture.image().Cropped(0, 270, 640, 1));
  };
  texture.Play();
  const std::string north = pictureAt(0);
  EXPECT_NE(pictureAt(20), north);
  EXPECT_EQ(pictureAt(0), north);
  texture.Stop();
  // A stopped texture keeps its last picture, which was the one facing north, although the phone
  // has turned to 20.
  EXPECT_EQ(pictureAt(20), north);
}

TEST_F(CameraView, ACamerasOwnFogLastsOnlyWhileItDraws) {
  SceneObject& eye = NewObject("Eye");
  auto& camera = eye.Add<Camera>();
  eye.Add<CameraFogSetter>().fogStartDistance = 10;
  camera.beforeRender.Raise();
  EXPECT_TRUE(Singleton<Fog>().enabled);
  EXPECT_FLOAT_EQ(Singleton<Fog>().startDistance, 10 - camera.nearClipPlane);
  camera.afterRender.Raise();
  EXPECT_FALSE(Singleton<Fog>().enabled);
}

}  // namespace
}  // namespace fk
