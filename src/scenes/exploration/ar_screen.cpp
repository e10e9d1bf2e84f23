/*
 * Builds the screen that places a monster in the camera's picture. The screen has two halves: a
 * world in metres with its own camera and layer, and the flat controls with hints and buttons.
 * BuildARScreen adds ARScreenActions first, because both halves store their objects in its fields
 * and the buttons call its methods.
 */
#include "core/general_actions.h"
#include "engine/collider.h"
#include "engine/render/camera.h"
#include "exploration/ar_screen_actions.h"
#include "scenes/builders.h"
#include "scenes/exploration/photo_parts.h"
#include "scenes/menu_scene.h"
#include "ui/fade_out.h"

namespace fk {
namespace {

// In metres, with the session's origin at the screen's.
void BuildWorld(SceneObject& screen, ARScreenActions& actions) {
  SceneObject& world = screen.AddChild("ARWorld");
  world.layer = LayerNamed(ARScreenActions::kLayer);
  auto& camera = world.AddChild("ARCamera").Add<Camera>();
  camera.nearClipPlane = 0.05f;
  camera.farClipPlane = 50;
  // Taken from the layer set above, which therefore has to come first.
  camera.cullingMask = MaskOf(world.layer);
  actions.ARCamera = camera;

  actions.ARHolder = world.AddChild("ARHolder");
  actions.ARHolder->SetActive(false);
  actions.monsterHolder = actions.ARHolder->AddChild("MonsterHolder");
  // Raised by half its height, so that the box stands on the holder's origin and reaches from 0 to
  // 2.4.
  actions.monsterHolder->Add<BoxCollider>(Vec3(1.8f, 2.4f, 1.8f), Vec3(0, 1.2f, 0));
}

void BuildHints(Widget hints, ARScreenActions& actions) {
  const Widget tap = Group(hints, "TapHint").Into(actions.tapPointer);
  Picture(tap, "Hand", "UI/Tutorial/hand", 1.8f).At(0, -0.4f).PopIn();
  Label(tap, "Caption", theme::kHeading, {10, 1.3f}).At(0, -2.1f).Caption("AR_TAP_TO_PLACE");

  actions.notPlacedImage = Picture(hints, "NotPlacedImage", "UI/Photo/surface", 3).At(0, -0.2f).PopIn().Hidden();
  const Widget text = Label(hints, "NotPlacedText", theme::kHeading, {10, 1.3f}).At(0, -2.1f).Caption("AR_NOT_PLACED");
  // Picture and text start hidden and are stored separately, so each has to be shown by itself.
  actions.notPlacedTextObject = text.Hidden();
  auto& fade = text->Add<TextFadeOut>();
  fade.text = text;
  fade.textFadeInTime = fade.textFadeOutTime = 0.5f;
}

}  // namespace

void BuildARScreen(SceneObject& screen) {
  auto& actions = screen.Add<ARScreenActions>();
  BuildWorld(screen, actions);

  const Widget controls = Group(screen, "Controls").Into(actions.UIObjects);
  TouchArea(controls, "ARView", {32, 18}).OnClick(actions, &ARScreenActions::ScreenTouch).Sound("");
  BuildHints(Group(controls, "Hints").Anchor(Edge::Middle), actions);
  BackButton(controls).OnClick(&GeneralActions::BackClick);
  const Widget right = Group(controls, "Right").Anchor(Edge::BottomRight);
  RoundButton(right, "ARScale", "UI/Photo/scale", theme::kRoundBlue, 1.3f)
      .At(6.8f, -1.6f)
      .OnClick(actions, &ARScreenActions::ScaleClick);
  RoundButton(right, "ARCapture", kShutterGlyph, theme::kRoundMainAction, 1.7f)
      .At(6.8f, -3.35f)
      .OnClick(actions, &ARScreenActions::CaptureClick);
  // It hangs from the screen and not from Controls, so hiding UIObjects does not hide the logo as
  // well.
  actions.fendrakeIcon = PhotoLogo(screen);
}

}  // namespace fk
