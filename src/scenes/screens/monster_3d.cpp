#include <algorithm>

#include "scenes/builders.h"
#include "scenes/figure.h"
#include "scenes/menu_scene.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"
#include "ui/camera_2d_positioner.h"
#include "ui/positioners.h"

namespace fk {
namespace {

// Follows the middle of the screen. A screen lower than 4:3 has less room between the stand and the name panel under
// it, so there the stand stands higher, clear of the panel and its type badge.
class StageOnScreen : public ScreenPositioner {
 public:
  void OnReposition() override {
    constexpr float kLift = 0.45f;
    // The extra half-height of a 4:3 screen, and of any taller one.
    constexpr float kFullExtra = 1.5f;
    const float extra = Camera2DPositioner::deltaY();
    object().SetLocalY(defaultPosition_.y - extra + kLift * std::max(0.0f, 1 - extra / kFullExtra));
  }
};

// Motes that drift up from the pedestal.
Widget Dust(SceneObject& parent, std::string name, float rate, ParticleSystem::Range size) {
  const Widget object = Group(parent, std::move(name)).At(0, 0.9f);
  auto& dust = object->Add<ParticleSystem>();
  dust.loop = dust.prewarm = true;
  dust.duration = 4;
  dust.rate = rate;
  dust.maxParticles = 32;
  dust.shape = ParticleSystem::Shape::Box;
  dust.boxSize = {6, 2, 0};
  dust.startLifetime = {3, 4.5f};
  dust.startSpeed = {0.25f, 0.6f};
  dust.startSize = size;
  dust.sway = 0.15f;
  dust.swayFrequency = 0.3f;
  dust.sprites = {LoadSprite(theme::kSparkle)};
  dust.startColors = {kWhite, theme::kGold};
  dust.sizeOverLife = {0, 1, 1, 0};
  return object;
}

}  // namespace

void BuildMonster3D(SceneObject& root) {
  auto& actions = root.Add<Monster3DScreenActions>();
  const Widget stage = Group(root, "Stage").At(0, -1.95f);
  stage->Add<StageOnScreen>();
  Picture(stage, "Pedestal", "UI/Main/pedestal").Z(kUnderFigureZ);
  actions.dustParticlesBehind = Dust(stage, "DustBehind", 3, {0.14f, 0.26f}).Z(kUnderFigureZ - 1);
  actions.monsterHolder = FigureHolder(stage, "MonsterHolder", {0, 0}, 1.7f, 12);
  actions.companionHolder = FigureHolder(stage, "CompanionHolder", {2.1f, -0.1f}, 1.3f, 25);

  // Behind the screens, whose buttons may overlap it.
  constexpr float kBehindScreensZ = 5;
  actions.dustParticlesInFront = Dust(stage, "DustInFront", 1, {0.2f, 0.34f}).Z(kBehindScreensZ);
  auto& rotator = TouchArea(stage, "Monster", {6, 5.4f}).At(0, 2.1f).Z(kBehindScreensZ).As<TouchableSceneObject>();
  rotator.onTouchDown = {&actions, &Monster3DScreenActions::OnRotatorTouchDown};
  rotator.onTouchMove = {&actions, &Monster3DScreenActions::OnRotatorTouchMove};
  rotator.onTouchUp = {&actions, &Monster3DScreenActions::OnRotatorTouchUp};
}

}  // namespace fk
