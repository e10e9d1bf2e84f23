// The camera, pictures, text and buttons. Bars, badges, tabs and lists are in builders_controls.cpp.
#include "scenes/builders.h"

#include <algorithm>

#include "engine/render/camera.h"
#include "engine/render/text_mesh.h"
#include "scenes/widget_parts.h"
#include "ui/camera_2d_positioner.h"
#include "ui/input_manager.h"
#include "ui/positioners.h"
#include "ui/sprite_widgets.h"

namespace fk {
namespace {

constexpr float kCameraOrder = 10;
constexpr Vec2 kWholeScreen{80, 60};
// Of a raised button: its face lies this far above its middle, and as far below it when pressed.
constexpr float kHalfLip = 0.055f;

// The nearest z of the object and all under it, from the object's own.
float FrontOf(const SceneObject& object) {
  // Starting from 0 keeps children that lie behind the object from counting, so the result is
  // never positive. Smaller z is nearer.
  float front = 0;
  for (int i = 0; i < object.childCount(); ++i) {
    const SceneObject& child = object.child(i);
    // A camera stands far in front, but is no part of the picture.
    if (child.localPosition().z <= theme::kCameraZ) continue;
    // Child positions are relative, so depths add up along a branch: a child at -0.2 that holds
    // one at -0.1 reaches -0.3.
    front = std::min(front, child.localPosition().z + FrontOf(child));
  }
  return front;
}

}  // namespace

Camera& InterfaceCamera(SceneObject& scene) {
  parts::RegisterResources();
  SceneObject& object = scene.AddChild("InterfaceCamera");
  object.tag = InputManager::kCameraTag;
  object.SetLocalZ(theme::kCameraZ);
  auto& camera = object.Add<Camera>();
  camera.orthographic = true;
  // The orthographic size is half the visible height.
  camera.orthographicSize = Camera2DPositioner::kDesignHeight / 2;
  // kCameraZ is negative, so the view reaches as far behind z 0 as the camera stands in front of
  // it.
  camera.farClipPlane = -2 * theme::kCameraZ;
  camera.depth = kCameraOrder;
  camera.cullingMask = MaskOf(theme::kInterfaceLayer);
  object.Add<Camera2DPositioner>();
  return camera;
}

Widget Group(SceneObject& parent, std::string name) {
  // One step nearer than the deepest branch, not just the last sibling. In an empty parent the
  // first group lies at one step; if it gets a child, that child reaches two, and the next group
  // goes to three. The z is not worked out again later, so fill a group before adding the sibling
  // that should cover it.
  const float z = FrontOf(parent) - parts::kDepthStep;
  SceneObject& object = parent.AddChild(std::move(name));
  parts::JoinInterface(object);
  object.SetLocalZ(z);
  return object;
}

Widget Picture(SceneObject& parent, std::string name, std::string_view path) {
  const Widget picture = Group(parent, std::move(name));
  parts::AddSprite(picture, path);
  return picture;
}

Widget Picture(SceneObject& parent, std::string name, std::string_view path, float size) {
  const Widget picture = Picture(parent, std::move(name), path);
  auto& renderer = picture.As<SpriteRenderer>();
  // Without a sprite the shape counts as square, so the code that sets the sprite later gets a
  // square of the given size.
  const Vec2 shape = renderer.sprite ? renderer.sprite->size() : Vec2(1);
  // Scales by the longer side and keeps the proportions: a sprite of 2 by 1 fitted into 0.5
  // becomes 0.5 by 0.25.
  renderer.size = shape * size / std::max(shape.x, shape.y);
  return picture;
}

Widget Picture(SceneObject& parent, std::string name, std::string_view path, Vec2 size) {
  const Widget picture = Picture(parent, std::move(name), path);
  picture.As<SpriteRenderer>().size = size;
  return picture;
}

Widget Panel(SceneObject& parent, std::string name, Vec2 size, std::string_view ground) {
  return Picture(parent, std::move(name), ground, size);
}

Widget SlicedPanel(SceneObject& parent, std::string name, Vec2 size, std::string_view ground) {
  const Widget panel = Picture(parent, std::move(name), ground);
  panel.As<SpriteRenderer>().SetMaterial(MakeMaterial(Shader::Sliced));
  // The size goes to this component instead of the renderer, so later code resizes the panel
  // through its width and height.
  auto& sliced = panel->Add<SpriteSliced>();
  sliced.SetWidth(size.x);
  sliced.SetHeight(size.y);
  return panel;
}

Widget Background(SceneObject& parent, std::string_view path) {
  // The positioner takes a quarter off the height at 21:9.
  constexpr Vec2 kSize{21.6f, 12.4f};
  // Three quarters of 12.4 is 9.3, and 21.6 by 9.3 is just about 21:9. The fixed z replaces the
  // one Group chose, so the background need not be built first.
  const Widget background = Picture(parent, "Background", path, kSize).Z(theme::kBackgroundZ);
  background->Add<BackgroundPositioner>();
  return background;
}

Widget Dimmer(SceneObject& parent, std::string name) {
  const Widget dimmer = Picture(parent, std::move(name), "", kWholeScreen).Tint(theme::kDimmer);
  // A plain white sprite, so that the tint alone decides the colour. It is set here because the
  // empty path gave the picture none.
  dimmer.As<SpriteRenderer>().sprite = WhiteSprite();
  return dimmer.BlockTouches();
}

Widget Ribbon(SceneObject& parent, std::string name, float width) {
  // The ribbon is 1.9 wider than its plate, so an end of 0.95 shows on each side.
  const Widget ribbon = Picture(parent, std::move(name), "UI/Panels/ribbon", {width + 1.9f, 1});
  const Widget plate = Picture(ribbon, "Plate", theme::kDanger.sprite, {width, 1.3f}).At(0, 0.14f);
  // The plate is drawn with a button's sprite, whose face lies above its middle, so the caption is
  // raised by the same lip: 0.14 + 0.055 = 0.195.
  Label(ribbon, "Caption", theme::kTitle, {width - 0.6f, 0.95f}).At(0, plate->localPosition().y + kHalfLip).OneLine();
  return ribbon;
}

Widget Window(SceneObject& parent, std::string name, Vec2 size, std::string_view titleId) {
  const Widget window = Panel(parent, std::move(name), size).BlockTouches();
  Panel(window, "Paper", size - Vec2(0.7f, 1.9f), theme::kPaper);
  if (!titleId.empty()) {
    // The ribbon adds 1.9 to the width it is given. A window 8 wide gets a plate of 5.4 and a
    // ribbon of 7.3, which stays within its edges; from 9.6 on the plate remains 7 wide.
    Ribbon(window, "Title", std::min(size.x - 2.6f, 7.0f)).At(0, size.y / 2 - 0.15f).Caption(titleId);
  }
  return window;
}

Widget Label(SceneObject& parent, std::string name, const theme::TextStyle& style, Vec2 frame) {
  const Widget widget = Group(parent, std::move(name));
  auto& label = widget->Add<Text2D>();
  label.SetText("");
  parts::ApplyStyle(label, style);
  label.SetSortingLayerName(parts::SortingLayerOf(widget));
  // The frame is given as left, top, width and height around the widget's middle: 4 by 1 becomes
  // -2, 0.5, 4, 1.
  label.SetFrame({-frame.x / 2, frame.y / 2, frame.x, frame.y});
  label.SetTextAlign(TTextAlign::Center);
  label.SetVerticalTextAlign(TVerticalTextAlign::Middle);
  label.SetFitToFrameText(true);
  return widget;
}

Widget NameLabel(SceneObject& parent, std::string name, const theme::TextStyle& style) {
  const Widget widget = Group(parent, std::move(name));
  // It gets no frame, unlike a Label, so its length follows the text and the caller has to keep
  // long names in bounds.
  auto& label = widget->Add<TextMesh>();
  label.font = Font::Load(style.heavy ? Font::kExtraBold : Font::kSemibold);
  label.characterSize = style.size;
  label.color = style.color;
  label.SetMaterial(parts::TextMaterial(style));
  label.SetSortingLayerName(parts::SortingLayerOf(widget));
  return widget;
}

Widget DressButton(GUIButton2D& button, const theme::ButtonStyle& style, Vec2 size) {
  SceneObject& object = button.object();
  parts::JoinInterface(object);
  button.upSprite = parts::AddSprite(object, style.sprite, size).sprite;
  // The pressed picture is optional and found by its name. Without one, the normal sprite is
  // darkened or coloured by the pressed tint instead.
  button.downSprite = FindSprite(std::string(style.sprite) + "_down");
  if (!button.downSprite) button.downTint = theme::kPressedTint;
  if (!style.disabledSprite.empty()) button.disabledSprite = LoadSprite(style.disabledSprite);
  button.clickSound = theme::kClickSound;
  // The collider belongs to the button and not to its face, so the touchable area stays where it
  // is while the face sinks.
  parts::AddCollider(object);

  const float lift = style.raised ? kHalfLip : 0;
  button.face = Group(object, "Face").At(0, lift);
  // The shift is relative to the raised face: from 0.055 down by 0.11 to -0.055. A flat button has
  // no lift, so its face does not move.
  button.faceDownShift = {0, -2 * lift, 0};
  return object;
}

Widget IconButton(SceneObject& parent, std::string name, std::string_view iconPath, const theme::ButtonStyle& style,
                  Vec2 size) {
  return Button(parent, std::move(name), style, size).Icon(iconPath);
}

Widget RoundButton(SceneObject& parent, std::string name, std::string_view iconPath, const theme::ButtonStyle& style,
                   float size) {
  // The icon takes 0.54 of the diameter, which leaves 0.23 of it free on each side.
  return Button(parent, std::move(name), style, Vec2(size)).Icon(iconPath, size * 0.54f);
}

Widget CloseButton(SceneObject& parent) { return RoundButton(parent, "Close", "UI/Glyphs/close", theme::kRoundDanger); }

Widget BackButton(SceneObject& parent) {
  return IconButton(parent, "Back", "UI/Glyphs/back", theme::kPlain, {1.5f, 1.3f})
      .At(-7, -3.6f)
      .Anchor(Edge::BottomLeft);
}

Widget TouchArea(SceneObject& parent, std::string name, Vec2 size) {
  const Widget area = Group(parent, std::move(name));
  // A flat collider without a renderer: it takes part in touch at the depth Group chose, but draws
  // nothing.
  area->Add<BoxCollider>(Vec3(size, 0));
  return area.BlockTouches();
}

}  // namespace fk
