/*
 * Builds the screen that shows monsters over the webcam's picture or, in its place, over a painted
 * meadow. BuildCameraScreen adds the actions and the PhotoCapture first, since the other builders
 * fill their fields. Each camera made on the way also goes into `photo.cameras`, in the order
 * webcam, backdrop, gyro, ARKit. Two world cameras share one set-up: one sits on a rig turned by
 * the gyro controller, the other starts switched off.
 */
#include <cmath>

#include "core/general_actions.h"
#include "engine/render/camera.h"
#include "exploration/ar_gyro_camera_controller.h"
#include "exploration/ar_gyro_character_positioner.h"
#include "exploration/camera_effects.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/photo_capture.h"
#include "platform/simulated_phone.h"
#include "scenes/builders.h"
#include "scenes/exploration/key_hints.h"
#include "scenes/exploration/photo_parts.h"
#include "scenes/menu_scene.h"

namespace fk {
namespace {

using Actions = CameraScreenActions;

constexpr char kBackdropLayer[] = "CameraBackdrop";
constexpr float kBackdropOrder = -80;
// Above the backdrop's -80 and the webcam view's -90, so that the monsters are drawn over either
// picture.
constexpr float kWorldOrder = -70;
// By then the player has found the keys.
constexpr float kDegreesToLearnTurning = 90;
// The air between the viewer and a place: a monster 100 m away loses a fifth of its colour to the sky.
constexpr Color kHaze{0.78f, 0.86f, 0.94f, 1};
// The fifth follows from squared exponential fog: (0.0047 * 100)² is about 0.22, and e to the
// power -0.22 is about 0.8, the share of colour that is left.
constexpr float kHazeDensity = 0.0047f;

// Shows its child while the view turns with the phone, until the keys have turned it far enough.
class TurningKeysHint : public Component {
 public:
  explicit TurningKeysHint(SceneObject& child) : child_(child) {}

  // Takes the present heading before the first frame is counted, so a turn made while the hint was
  // not shown adds nothing. The sum itself is kept from one showing to the next.
  void OnShow() override {
    heading_ = SimulatedPhone::instance().heading();
    OnFrame();
  }
  void OnFrame() override {
    const float heading = SimulatedPhone::instance().heading();
    // The remainder gives the short way round, between -180 and 180: from 350 to 10 the difference
    // is -340, which becomes 20. The absolute value lets both directions count, so 45 left and 45
    // right make 90.
    turned_ += std::abs(std::remainder(heading - heading_, 360.0f));
    heading_ = heading;
    // The sum never shrinks, so once it reaches 90 this object's hint stays away. Before that, the
    // hint comes and goes with the camera and the orientation.
    child_->SetActive(turned_ < kDegreesToLearnTurning && ARGyroCameraController::IsCameraOn() &&
                      ARGyroCameraController::IsOrientationAvailable());
  }

 private:
  Ref<SceneObject> child_;
  float heading_ = 0;
  float turned_ = 0;
};

// It fills every screen from 5:4 to 21:9.
SceneObject& BuildBackdrop(SceneObject& screen, PhotoCapture& photo) {
  SceneObject& view = PhotographedView(screen, "FakeARView", kBackdropLayer, 4.5f, kBackdropOrder, photo);
  // The camera sees 9 units of height. At 21:9 that is 21 units of width, within the 21.6 of the
  // picture; at 5:4 it is only 11.25.
  Picture(view, "Meadow", "UI/Backgrounds/meadow", Vec2(21.6f, 12.4f)).Z(1);
  return view;
}

Camera& BuildWorldCamera(SceneObject& parent, std::string name, PhotoCapture& photo) {
  auto& camera = parent.AddChild(std::move(name)).Add<Camera>();
  camera.farClipPlane = 250;
  camera.depth = kWorldOrder;
  // The layers of the webcam view and the backdrop are left out, as those have cameras of their
  // own.
  camera.cullingMask =
      MaskOf(Actions::kWorldLayer) | MaskOf(Actions::kRingsLayer) | MaskOf(Actions::kGroundShadowLayer);
  auto& haze = camera.object().Add<CameraFogSetter>();
  haze.fogColor = kHaze;
  haze.fogDensity = kHazeDensity;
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
  // The controller needs the camera's object, so the camera is built before this line. The
  // controller itself sits on the rig, the camera's parent.
  rig.Add<ARGyroCameraController>().ARCameraObject = actions.ARGyroCamera->object();
  actions.ARKitCamera = BuildWorldCamera(screen, "ARKitCamera", photo);
  // Inactive, but already in `photo.cameras`: that list holds cameras that may be switched off.
  actions.ARKitCamera->object().SetActive(false);
  actions.ARMarkerHolder = screen.AddChild("ARMarkers");
}

void BuildTouchCatcher(SceneObject& screen, Actions& actions) {
  // Down, move and up are bound one by one instead of through OnClick, so that a drag can be
  // followed.
  auto& catcher = TouchArea(screen, "TouchCatcher", {40, 40}).Z(theme::kBackgroundZ).As<TouchableSceneObject>();
  catcher.onTouchDown = {&actions, &Actions::OnTouchCatcherDown};
  catcher.onTouchMove = {&actions, &Actions::OnTouchCatcherMove};
  catcher.onTouchUp = {&actions, &Actions::OnTouchCatcherUp};
}

void BuildPositioner(SceneObject& screen, Actions& actions) {
  const Widget root = Group(screen, "Positioner").Anchor(Edge::Middle).Hidden();
  auto& positioner = root->Add<ARGyroCharacterPositioner>();
  actions.characterPositioner = positioner;
  // Hidden apart from the root, so showing the positioner does not yet show the notice.
  const Widget hint = Panel(root, "NoMonsters", {9, 1.5f}, theme::kPill).Hidden();
  positioner.noMonstersInRangeObject = hint;
  positioner.noMonstersInRangeText = Label(hint, "Caption", theme::kValue, {8.2f, 1.2f}).Caption("CAMERA_NO_MONSTERS");
}

// At the foot of the screen, between the back button and the camera buttons.
void BuildKeysHint(SceneObject& screen) {
  constexpr float kKey = 0.5f;
  const Widget bottom = Group(screen, "KeysHint").Anchor(Edge::Bottom);
  const Widget hint =
      Panel(bottom, "TurningKeys", {2.4f, 1.2f}, theme::kRounded).Tint(theme::kInk.WithAlpha(0.8f)).At(-1.2f, -3.85f);
  // Arrows to the left and right. The caps are 0.5 wide and 0.6 apart, which leaves 0.1 between
  // them.
  BuildKeyCap(hint, "\u2190", {-0.3f, 0.25f}, kKey);
  BuildKeyCap(hint, "\u2192", {0.3f, 0.25f}, kKey);
  Label(hint, "TurnCaption", theme::kValue, {2.2f, 0.5f}).At(0, -0.3f).Caption("CAMERA_KEYS_TURN").OneLine();
  // The component sits on the parent and switches only the panel, so its own object stays active
  // and can bring the hint back.
  bottom->Add<TurningKeysHint>(hint);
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
  // This one goes straight to PhotoCapture, while the camera toggle beside it goes to the screen's
  // actions.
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
  BuildKeysHint(screen);
  BuildPhotoEffects(screen, photo);
}

}  // namespace fk
