#include "scenes/builders.h"
#include "scenes/figure.h"
#include "scenes/menu_scene.h"
#include "screens/monster_widgets/monster_3d_screen_actions.h"

namespace fk {
namespace {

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
  const Widget stage = Group(root, "Stage").At(0, -1.95f).Anchor(Edge::Middle);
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
