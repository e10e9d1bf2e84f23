#include "core/general_actions.h"
#include "engine/render/camera.h"
#include "exploration/ar_gyro_camera_controller.h"
#include "exploration/ar_gyro_character_positioner.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/photo_capture.h"
#include "scenes/builders.h"
#include "scenes/exploration/photo_parts.h"
#include "scenes/menu_scene.h"

namespace fk {
namespace {

using Actions = CameraScreenActions;

constexpr char kBackdropLayer[] = "CameraBackdrop";
constexpr float kBackdropOrder = -80;
constexpr float kWorldOrder = -70;

// It fills every screen from 5:4 to 21:9.
SceneObject& BuildBackdrop(SceneObject& screen, PhotoCapture& photo) {
  SceneObject& view = screen.AddChild("FakeARView");
  view.SetActive(false);
  view.layer = LayerNamed(kBackdropLayer);
  auto& camera = view.Add<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = 4.5f;
  camera.depth = kBackdropOrder;
  camera.cullingMask = MaskOf(view.layer);
  photo.cameras.push_back(camera);
  Picture(view, "Meadow", "UI/Backgrounds/meadow", Vec2(21.6f, 12.4f)).Z(1);
  return view;
}

Camera& BuildWorldCamera(SceneObject& parent, std::string name, PhotoCapture& photo) {
  auto& camera = parent.AddChild(std::move(name)).Add<Camera>();
  camera.farClipPlane = 250;
  camera.depth = kWorldOrder;
  camera.cullingMask = MaskOf(Actions::kWorldLayer);
  photo.cameras.push_back(camera);
  return camera;
}

void BuildCameras(SceneObject& screen, Actions& actions, PhotoCapture& photo) {
  actions.webCamView = BuildWebcamView(screen, photo);
  actions.fakeARView = BuildBackdrop(screen, photo);

  SceneObject& rig = screen.AddChild("ARGyroCameraParts");
  // Level with the middle of the objects, so that even the nearest is in view.
  rig.SetLocalY(ARGyroObjectHolderController::kCentreHeight);
  actions.ARGyroCameraPartsHolder = rig;
  actions.ARGyroCamera = BuildWorldCamera(rig, "ARGyroCamera", photo);
  rig.Add<ARGyroCameraController>().ARCameraObject = actions.ARGyroCamera->object();
  actions.ARKitCamera = BuildWorldCamera(screen, "ARKitCamera", photo);
  actions.ARKitCamera->object().SetActive(false);
  actions.ARMarkerHolder = screen.AddChild("ARMarkers");
}

void BuildTouchCatcher(SceneObject& screen, Actions& actions) {
  auto& catcher = TouchArea(screen, "TouchCatcher", {40, 40}).Z(theme::kBackgroundZ).As<TouchableSceneObject>();
  catcher.onTouchDown = {&actions, &Actions::OnTouchCatcherDown};
  catcher.onTouchMove = {&actions, &Actions::OnTouchCatcherMove};
  catcher.onTouchUp = {&actions, &Actions::OnTouchCatcherUp};
}

void BuildPositioner(SceneObject& screen, Actions& actions) {
  const Widget root = Group(screen, "Positioner").Anchor(Edge::Middle).Hidden();
  auto& positioner = root->Add<ARGyroCharacterPositioner>();
  actions.characterPositioner = positioner;
  const Widget hint = Panel(root, "NoMonsters", {9, 1.5f}, theme::kPill).Hidden();
  positioner.noMonstersInRangeObject = hint;
  positioner.noMonstersInRangeText = Label(hint, "Caption", theme::kValue, {8.2f, 1.2f}).Caption("CAMERA_NO_MONSTERS");
}

void BuildButtons(SceneObject& screen, Actions& actions, PhotoCapture& photo) {
  constexpr float kSize = 1.5f;
  BackButton(screen).OnClick(&GeneralActions::BackClick);
  const Widget right = Group(screen, "Right").Anchor(Edge::BottomRight);
  actions.enableARImage = actions.enableARImage_down = LoadSprite("UI/Camera/camera_on");
  actions.disableARImage = actions.disableARImage_down = LoadSprite("UI/Camera/camera_off");
  actions.surroundingModeButton = RoundButton(right, "ToggleCamera", "UI/Camera/camera_on", theme::kRoundPlain, kSize)
                                      .At(7, -3.5f)
                                      .OnClick(actions, &Actions::SurroundingModeButtonClick);
  actions.captureButton = RoundButton(right, "Capture", kShutterGlyph, theme::kRoundBlue, kSize)
                              .At(5.3f, -3.5f)
                              .OnClick(photo, &PhotoCapture::CaptureClick);
}

}  // namespace

// The monster selector and the currencies are roots of their own, along the top edge.
void BuildCameraScreen(SceneObject& screen) {
  auto& actions = screen.Add<Actions>();
  auto& photo = screen.Add<PhotoCapture>();
  actions.photoCapture = photo;

  BuildCameras(screen, actions, photo);
  BuildTouchCatcher(screen, actions);
  BuildPositioner(screen, actions);
  BuildButtons(screen, actions, photo);
  BuildPhotoEffects(screen, photo);
}

}  // namespace fk
