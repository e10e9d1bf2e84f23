// What stands at a place on the camera screen.
#include <array>
#include <limits>

#include "engine/application.h"
#include "engine/render/camera.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/texture.h"
#include "engine/resources.h"
#include "exploration/ar_gyro_camera_controller.h"
#include "exploration/ar_gyro_object_holder_controller.h"
#include "exploration/camera_screen_actions.h"
#include "exploration/view_components.h"
#include "fight/presentation/decorations.h"
#include "scenes/builders.h"
#include "scenes/exploration/key_hints.h"
#include "scenes/models/body_plans.h"
#include "scenes/scenes.h"

namespace fk {
namespace {

using Holder = ARGyroObjectHolderController;

constexpr Vec3 kCentre{0, Holder::kCentreHeight, 0};
// Behind the screen's own buttons.
constexpr float kOverlayZ = 5;
constexpr float kSignY = -2.7f;
// The view is wider with the camera on.
constexpr float kButtonYWithCamera = -3.35f;
// Seen at a slant, one end of a caption is farther away than the middle of its ground.
constexpr int kCaptionOrder = 1;

// The backdrop's sun stands high behind the place, a little to the left, so the shadow falls towards the viewer and a
// little to the right. It is seen from the sun in a narrow view, so that the model's near side is hardly larger in it
// than its far side, and from a slant, so that flat parts cast more than a line. In the body's units and degrees.
constexpr float kSunElevation = 65;
constexpr float kSunDistance = 10;
constexpr float kCasterFieldOfView = 20;
// What the caster looks at, above the feet: about the middle of a model.
constexpr float kShadowCentreHeight = 0.6f;
// The view of the shadow is shifted by this fraction of itself, to the right as the viewer sees it.
constexpr Rect kSunlitView{0.12f, 0, 1, 1};
constexpr int kShadowPixels = 256;
constexpr int kShadowDepthBits = 16;
constexpr float kShadowStrength = 0.35f;
// Just under the feet, so that the soles do not flicker through it.
constexpr float kShadowBelowFeet = 0.02f;

// Keeps the signs of an object halfway to the viewer and at one size on screen, near and far alike, and moves a shown
// sign that the screen's edge cuts as far as keeps it whole, as for an object near an edge. Under it a unit is about
// one of the interface.
class HalfwayToViewer : public Component {
 public:
  void OnShow() override { OnLateFrame(); }
  void OnLateFrame() override {
    constexpr float kUnitsPerDistance = 0.03f;
    constexpr float kLeastDistance = 2;
    const SceneObject& body = *object().parent();
    const float metres = glm::length(body.position() * Vec3(1, 0, 1));
    const float distance = std::max(metres / body.localScale().y, kLeastDistance);
    object().SetLocalPosition(kCentre + kForward * distance / 2.0f);
    // A screen wider than 16:9 shows less from top to bottom.
    object().SetLocalScale(distance * kUnitsPerDistance * std::min(1.0f, 16.0f / 9 / Screen::aspect()));
    KeepOnScreen();
  }

 private:
  void KeepOnScreen() {
    // In pixels of a 720 pixels high screen.
    constexpr float kMargin = 12;
    const ARGyroCameraController* const controller = ARGyroCameraController::instance();
    const Camera* const camera =
        controller && controller->ARCameraObject ? controller->ARCameraObject->Get<Camera>() : nullptr;
    if (!camera) return;
    Vec2 low(std::numeric_limits<float>::max());
    Vec2 high(std::numeric_limits<float>::lowest());
    float depth = 0;
    for (const Renderer* part : object().GetAllInChildren<Renderer>(Inactive::Skip)) {
      const Bounds drawn = part->bounds();
      for (int corner = 0; corner < 8; ++corner) {
        const Vec3 at =
            drawn.center + drawn.extents() * Vec3(corner & 1 ? 1 : -1, corner & 2 ? 1 : -1, corner & 4 ? 1 : -1);
        const Vec3 point = camera->WorldToScreenPoint(at);
        if (point.z < camera->nearClipPlane) return;
        low = glm::min(low, Vec2(point));
        high = glm::max(high, Vec2(point));
        depth = std::max(depth, point.z);
      }
    }
    if (depth == 0) return;
    const float margin = kMargin * static_cast<float>(Screen::height()) / 720;
    const Vec2 screen(Screen::width(), Screen::height());
    // Only a sign that is cut: one wholly off the screen stays there, and an arrow points to its object.
    if (high.x <= 0 || low.x >= screen.x || high.y <= 0 || low.y >= screen.y) return;
    Vec2 shift(0);
    for (int axis = 0; axis < 2; ++axis) {
      if (high[axis] - low[axis] > screen[axis] - 2 * margin) {
        shift[axis] = screen[axis] / 2 - (low[axis] + high[axis]) / 2;
      } else if (low[axis] < margin) {
        shift[axis] = margin - low[axis];
      } else if (high[axis] > screen[axis] - margin) {
        shift[axis] = screen[axis] - margin - high[axis];
      }
    }
    if (shift == Vec2(0)) return;
    const Vec3 middle = camera->WorldToScreenPoint(object().position());
    object().SetPosition(camera->ScreenToWorldPoint(middle + Vec3(shift, 0)));
  }
};

// Pictures are seen from -z, but a sign looks at the viewer along +z. The result is the side to build on.
Widget Sign(SceneObject& signs, std::string name, Ref<SceneObject>& sign) {
  const Widget front = Group(Group(signs, std::move(name)).At(0, kSignY).Hidden().Into(sign), "Front");
  front->SetLocalEulerAngles({0, 180, 0});
  return front;
}

void BuildSigns(SceneObject& body, Holder& holder, std::string_view actionId) {
  SceneObject& signs = body.AddChild("Signs");
  signs.Add<HalfwayToViewer>();
  for (Ref<SceneObject>* sign : {&holder.actionButtonHolder, &holder.actionButtonHolderNoAR}) {
    const Widget button = Button(Sign(signs, "ActionSign", *sign), "PlaceAction", theme::kMainAction);
    button.Caption(actionId).OnClick(holder, &Holder::ActionClick);
    button.As<Text2D>().SetSortingOrder(kCaptionOrder);
  }
  holder.actionButtonHolder->SetLocalY(kButtonYWithCamera);
  const Widget hint = Panel(Sign(signs, "GoCloser", holder.goCloserInfo), "Ground", {4.2f, 0.9f}, theme::kPill);
  Label(hint, "Caption", theme::kHeading, {3.7f, 0.7f}).Caption("CAMERA_GO_CLOSER").OneLine();
  hint.As<Text2D>().SetSortingOrder(kCaptionOrder);
}

void BuildRings(SceneObject& body, Holder& holder) {
  constexpr Color kColors[Holder::kRingCount] = {theme::kGold, theme::kLilac, kWhite};
  for (const Color color : kColors) {
    const Widget ring = Picture(body, "Ring", "UI/Camera/ring", 2.3f).Tint(color);
    ring->SetLocalPosition(kCentre);
    ring->SetLayerRecursively(LayerNamed(CameraScreenActions::kRingsLayer));
    ring->Add<GlowingRingRotator>().maxRotationSpeed = 90;
    holder.rings.push_back(ring);
  }
  const std::array<Vec3, Holder::kRingCount> scales{Vec3(1), Vec3(1.08f), Vec3(1.16f)};
  holder.ringPossitionsOnCapture = {{{Vec3(20, 0, 0), Vec3(0, 25, 0), Vec3(-20, -20, 0)}, scales},
                                    {{Vec3(-30, 15, 0), Vec3(25, 30, 0), Vec3(0, -15, 0)}, scales}};
}

void BuildOverlay(SceneObject& root, Holder& holder) {
  const Widget overlay = Group(root, "Overlay").Z(kOverlayZ).Into(holder.stuff2D);
  const Widget sight = Group(Group(overlay, "Target").Hidden().Into(holder.recognitionTarget), "Sight");
  sight->Add<RecognitionRectangleAnimator>();
  Picture(sight, "Corners", "UI/Camera/target", 2.5f);
  holder.recognitionTargetDistanceText =
      Label(sight, "Distance", theme::kValue.Sized(0.28f), {1.4f, 0.4f}).At(0, 1.2f).OneLine();

  holder.directionArrow = Picture(overlay, "Arrow", "UI/Camera/arrow", 1.9f).Hidden();
  holder.directionArrowDistanceText = Label(overlay, "ArrowDistance", theme::kValue.Sized(0.28f), {0.95f, 0.4f})
                                          .OneLine()
                                          .Hidden()
                                          .Into(holder.directionArrowDistanceTextObject);
}

// A monster floats over the meadow, and would leave its shadow far below at the top of its rise.
constexpr float kFloatUndamped = 0.04f;
constexpr float kFloatDamping = 0.5f;

// Damps how high the float of the model that is put under its object lifts the model's stance.
class DampedFloat : public Component {
 public:
  void OnFirstFrame() override {
    SceneObject* const stance = object().FindDescendant(rig::kStance);
    if (!stance) return;
    auto& limiter = stance->Add<AnimatedPositionLimiter>();
    limiter.movementDirection = AnimatedPositionLimiter::Axis::PositiveY;
    limiter.limiterStartDistance = kFloatUndamped;
    limiter.limiterFactor = kFloatDamping;
  }
};

// Light casts no shadow: while the caster draws, the parts of the model that glow, such as the sparkles about a chest,
// are shrunk to nothing, with whatever hangs on them. A part is a node of the model's mesh, and glows when none of its
// vertices takes light or shade.
class LightsCastNoShadow : public Component {
 public:
  // Where the model is put.
  Ref<SceneObject> visual;

  void OnCreate() override {
    auto& caster = *object().Get<Camera>();
    caster.beforeRender.Add(this, &LightsCastNoShadow::Shrink);
    caster.afterRender.Add(this, &LightsCastNoShadow::Restore);
  }
  void OnRemove() override {
    if (auto* caster = object().Get<Camera>()) {
      caster->beforeRender.RemoveAllOf(*this);
      caster->afterRender.RemoveAllOf(*this);
    }
  }

 private:
  void Shrink() {
    if (!visual) return;
    for (MeshRenderer* renderer : visual->GetAllInChildren<MeshRenderer>()) {
      if (!renderer->mesh || renderer->nodes.empty()) continue;
      for (const size_t node : GlowingNodes(*renderer->mesh)) {
        if (node >= renderer->nodes.size() || !renderer->nodes[node]) continue;
        SceneObject& part = *renderer->nodes[node];
        shrunk_.emplace_back(part, part.localScale());
        part.SetLocalScale(0);
      }
    }
  }
  void Restore() {
    for (const auto& [part, scale] : shrunk_) {
      if (part) part->SetLocalScale(scale);
    }
    shrunk_.clear();
  }
  const std::vector<size_t>& GlowingNodes(const Mesh& mesh) {
    if (&mesh == glowingOf_) return glowing_;
    glowingOf_ = &mesh;
    // For each node: -1 without vertices, 0 glowing, 1 taking light.
    std::array<int, std::numeric_limits<decltype(MeshVertex::node)>::max() + 1> lit;
    lit.fill(-1);
    for (const MeshVertex& vertex : mesh.vertices()) {
      lit[vertex.node] = std::max(lit[vertex.node], vertex.shading > 0 ? 1 : 0);
    }
    glowing_.clear();
    for (size_t node = 0; node < lit.size(); ++node) {
      if (lit[node] == 0) glowing_.push_back(node);
    }
    return glowing_;
  }

  std::vector<std::pair<Ref<SceneObject>, Vec3>> shrunk_;
  const Mesh* glowingOf_ = nullptr;
  std::vector<size_t> glowing_;
};

// A silhouette of the model, taken from above and laid on the ground at its feet. Only the view with the camera off has
// a ground, a meadow, for it to lie on; there the place stands alone, so one caster is all that is drawn.
void BuildGroundShadow(SceneObject& body, SceneObject& visual, float feetY) {
  SceneObject& shadow = body.AddChild("GroundShadow");
  body.Add<ShownWhile>(shadow, [] { return !ARGyroCameraController::IsCameraOn(); });

  // The caster looks along the sunlight, with its top towards the viewer.
  const float elevation = glm::radians(kSunElevation);
  const Vec3 towardsGround{0, -std::sin(elevation), std::cos(elevation)};
  const Vec3 target{0, feetY + kShadowCentreHeight, 0};
  // Where the middle of the caster's view meets the ground, and how large the view is there.
  const float alongLight = kShadowCentreHeight / std::sin(elevation);
  const float viewSize = 2 * (kSunDistance + alongLight) * std::tan(glm::radians(kCasterFieldOfView / 2));

  SceneObject& ground = shadow.AddChild("Ground");
  ground.layer = LayerNamed(CameraScreenActions::kGroundShadowLayer);
  ground.SetLocalPosition(target + towardsGround * alongLight - Vec3(0, kShadowBelowFeet, 0));
  // Face up, with the picture's top towards the viewer, as the caster sees it; drawn out as sunlight at a slant is.
  ground.SetLocalEulerAngles({90, 0, 0});
  ground.SetLocalScale({viewSize, viewSize / std::sin(elevation), 1});
  auto& quad = ground.Add<MeshRenderer>();
  quad.mesh = Mesh::Quad();
  auto material = MakeMaterial(Shader::UnlitTransparent);
  material->color = kWhite.WithAlpha(kShadowStrength);
  quad.SetMaterial(std::move(material));

  SceneObject& caster = shadow.AddChild("Caster");
  caster.SetLocalPosition(target - towardsGround * kSunDistance);
  caster.SetLocalEulerAngles({kSunElevation, 0, 0});
  auto& camera = caster.Add<Camera>();
  camera.fieldOfView = kCasterFieldOfView;
  camera.cullingMask = MaskOf(CameraScreenActions::kWorldLayer);
  camera.clearColor = kClear;
  camera.smoothing = Smoothing::Never;
  // Square from the start, so that the projection that the viewport is cut from has the shape of the picture.
  camera.targetTexture = std::make_shared<RenderTexture>(kShadowPixels, kShadowPixels, kShadowDepthBits);
  caster.Add<SetCameraViewport>().cameraViewportRect = kSunlitView;
  caster.Add<LightsCastNoShadow>().visual = visual;
  auto& controller = caster.Add<ShadowCameraController>();
  controller.shadowDisplayQuad = quad;
  controller.shadowTextureWidth = controller.shadowTextureHeight = kShadowPixels;
  controller.shadowTextureDepth = kShadowDepthBits;
}

// The model's feet stand `visualY` above the origin.
void BuildHolder(SceneObject& root, Holder& holder, std::string_view actionId, float visualY) {
  SceneObject& body = root.AddChild("Body");
  body.layer = LayerNamed(CameraScreenActions::kWorldLayer);
  holder.stuff3D = body;
  holder.objectVisualHolder = body.AddChild("Visual");
  holder.objectVisualHolder->SetLocalY(visualY);
  holder.objectVisualHolder->SetLocalScale(0.6f);
  holder.objectVisualHolder->Add<DampedFloat>();
  BuildRings(body, holder);
  BuildSigns(body, holder, actionId);
  BuildGroundShadow(body, *holder.objectVisualHolder, visualY);
  BuildOverlay(root, holder);
}

}  // namespace

void RegisterExplorationTemplates() {
  Resources::RegisterTemplate("ARGyroObjectHolders/ARGyroMonsterHolder", [](SceneObject& root) {
    BuildHolder(root, root.Add<ARGyroMonsterHolderController>(), "MAIN_FIGHT", 0.55f);
  });
  Resources::RegisterTemplate("ARGyroObjectHolders/ARGyroTreasureChestHolder", [](SceneObject& root) {
    auto& holder = root.Add<ARGyroTreasureChestHolderController>();
    holder.animatorPositionOnCapture = 0.25f;
    BuildHolder(root, holder, "CAMERA_OPEN", 0.7f);
  });
}

}  // namespace fk
