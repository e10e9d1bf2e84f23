// The 3D stage: its cameras, backgrounds and spots. The ground is y = 0, and the fighters face each other along x.
#include <cmath>

#include <fmt/format.h>

#include "engine/collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "engine/scene.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_cameras_controller.h"
#include "scenes/fight/fight_parts.h"
#include "scenes/models/body_plans.h"
#include "scenes/theme.h"
#include "ui/camera_2d_positioner.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

constexpr std::string_view kBackgroundLayer = "FightBackground";
constexpr int kStageLayer = 0;
constexpr int kBackgroundCount = 3;
// Fills every view from 5:4 to 21:9, also while it shakes.
constexpr Vec2 kBackgroundSize{22.9f, 13.15f};

constexpr float kFieldOfView = 24;
constexpr float kCameraPitch = 9;
// The height above the ground that is seen in the middle of the screen.
constexpr float kCameraAim = 1.38f;
constexpr float kFighterDistance = 2.7f;
// Any level shot meets this box.
constexpr Vec3 kHitShape{2, 3, 1.5f};

// Presents the model that stands on the spot: turns its face to the player, lengthens its lunge so that it carries
// across the stage, and keeps a shadow under it.
class FighterStand : public Component {
 public:
  // Degrees, from the opponent towards the camera.
  float turn = 0;
  Ref<SceneObject> shadow;

  void OnLateFrame() override {
    constexpr float kExtraLunge = 1.35f;
    if (!rig_ && !FindModel()) return;
    const float advance = rig_->localPosition().z;
    const float extra = std::max(advance, 0.0f) * kExtraLunge;
    rig_->parent()->SetLocalZ(extra);
    shadow->SetLocalZ(advance + extra);
  }

 private:
  bool FindModel() {
    rig_ = object().FindDescendant(rig::kRig);
    if (rig_) rig_->FindChild(rig::kFacing)->SetLocalEulerAngles({0, turn, 0});
    return rig_;
  }

  Ref<SceneObject> rig_;
};

class Rehearsal : public Component {
 public:
  void OnFirstFrame() override { object().Destroy(0.05f); }
};

void AddRehearsal(SceneObject& stage) {
  SceneObject& rehearsal = stage.AddChild("Rehearsal");
  rehearsal.Add<Rehearsal>();
  rehearsal.SetLocalY(kCameraAim);
  RehearseEffects(rehearsal);
  RehearseNumbers(rehearsal);
  MoveToStage(rehearsal);
}

Camera& BackgroundCamera(SceneObject& scene) {
  SceneObject& object = scene.AddChild("BackgroundCamera");
  object.SetLocalZ(-10);
  auto& camera = object.Add<Camera>();
  camera.orthographic = true;
  camera.orthographicSize = Camera2DPositioner::kDesignHeight / 2;
  camera.cullingMask = MaskOf(kBackgroundLayer);
  camera.clearColor = theme::kInk;
  return camera;
}

Camera& StageCamera(SceneObject& scene) {
  SceneObject& object = scene.AddChild("Fight3DCamera");
  object.tag = Fight3DActions::kCameraTag;
  const float halfHeight = Camera2DPositioner::kDesignHeight / 2 / kStageMagnification;
  object.SetLocalEulerAngles({kCameraPitch, 0, 0});
  object.SetLocalPosition(kUp * kCameraAim - object.forward() * halfHeight / std::tan(glm::radians(kFieldOfView / 2)));
  auto& camera = object.Add<Camera>();
  camera.fieldOfView = kFieldOfView;
  camera.nearClipPlane = 4;
  camera.farClipPlane = 40;
  camera.depth = 1;
  camera.cullingMask = MaskOf(kStageLayer);
  return camera;
}

// `side` is -1 for the left and 1 for the right, here and below.
SceneObject& Spot(SceneObject& stage, std::string name, float side, Vec3 position) {
  SceneObject& spot = stage.AddChild(std::move(name));
  spot.SetLocalPosition(position * Vec3(side, 1, 1));
  spot.SetLocalEulerAngles({0, -90 * side, 0});
  return spot;
}

SceneObject& FighterSpot(SceneObject& stage, std::string name, float side) {
  constexpr float kTurnToCamera = 48;
  SceneObject& spot = Spot(stage, std::move(name), side, {kFighterDistance, 0, 0});
  spot.Add<BoxCollider>(kHitShape, kUp * kHitShape.y / 2.0f);

  auto& stand = spot.Add<FighterStand>();
  stand.turn = -side * kTurnToCamera;
  stand.shadow = spot.AddChild("Shadow");
  stand.shadow->SetLocalEulerAngles({90, 0, 0});
  auto& shadow = stand.shadow->Add<SpriteRenderer>();
  shadow.sprite = LoadSprite("Fight/shadow");
  shadow.size = Vec2(3, 2.5f);
  shadow.sortingOrder = -1;
  return spot;
}

}  // namespace

SceneObject& BuildFightStage(SceneObject& scene, AudioPlayer& audioPlayer) {
  SceneObject& root = scene.AddChild("Fight3D");
  root.SetActive(false);
  auto& cameras = root.Add<FightCamerasController>();
  cameras.background2DCamera = BackgroundCamera(scene);
  cameras.fight3DCamera = StageCamera(scene);

  auto& stage = root.Add<Fight3DActions>();
  stage.audioPlayer = audioPlayer;
  stage.main3DCamera = cameras.fight3DCamera->object();
  stage.background = root.AddChild("Background");

  constexpr Vec3 kCompanion{4.1f, 0, 1.6f};
  constexpr Vec3 kNumber{1.95f, 2.2f, -2};
  constexpr Vec3 kMelee{1.75f, 1.2f, -0.3f};
  stage.playerSpot = FighterSpot(root, "PlayerSpot", -1);
  stage.enemySpot = FighterSpot(root, "EnemySpot", 1);
  stage.playerCompanionSpot = Spot(root, "PlayerCompanionSpot", -1, kCompanion);
  stage.enemyCompanionSpot = Spot(root, "EnemyCompanionSpot", 1, kCompanion);
  stage.playerNumberEffectSpot = Spot(root, "PlayerNumberEffectSpot", -1, kNumber);
  stage.enemyNumberEffectSpot = Spot(root, "EnemyNumberEffectSpot", 1, kNumber);
  stage.playerMeleeEffectSpot = Spot(root, "PlayerMeleeEffectSpot", 1, kMelee);
  stage.enemyMeleeEffectSpot = Spot(root, "EnemyMeleeEffectSpot", -1, kMelee);

  // In front of the fighters, and a little below the middle of the screen.
  const SceneObject& camera = *stage.main3DCamera;
  stage.countdownSpot = root.AddChild("CountdownSpot");
  stage.countdownSpot->SetPosition(kUp * kCameraAim - camera.forward() * 2.6f - camera.up() * 0.2f);
  AddRehearsal(root);
  return root;
}

void RegisterFightBackgrounds() {
  for (int number = 1; number <= kBackgroundCount; ++number) {
    const std::string folder = fmt::format("Backgrounds/{:03}/", number);
    Resources::RegisterTemplate(folder + "FightBackground", [folder](SceneObject& background) {
      background.layer = LayerNamed(kBackgroundLayer);
      auto& picture = background.Add<SpriteRenderer>();
      picture.sprite = LoadSprite(folder + "picture");
      picture.size = kBackgroundSize;
    });
  }
}

SceneObject& Billboard(SceneObject& root, float scale) {
  SceneObject& board = root.AddChild("Billboard");
  board.SetLocalEulerAngles({0, 180, 0});
  board.SetLocalScale(scale);
  return board;
}

// Depth cannot order a picture that is tilted against the camera, so each part is numbered, from above all particles.
void MoveToStage(SceneObject& root) {
  root.SetLayerRecursively(kStageLayer);
  int order = 10;
  root.Visit(Inactive::Include, [&order](SceneObject& part) {
    if (auto* label = part.Get<Text2D>()) label->SetSortingOrder(++order);
    if (auto* renderer = part.Get<Renderer>()) renderer->sortingOrder = ++order;
  });
}

}  // namespace fk
