#include "scenes/shell/holidays.h"

#include "core/scene_object_holder.h"
#include "engine/render/particle_system.h"
#include "engine/resources.h"
#include "scenes/bobbing.h"
#include "scenes/builders.h"

namespace fk {
namespace {

// An endless stream from a box beside the screen, already under way when it is shown.
ParticleSystem& Stream(SceneObject& overlay, std::string_view spritePath, Vec2 from, Vec2 boxSize, Vec2 direction) {
  auto& stream = Group(overlay, "Stream").At(from)->Add<ParticleSystem>();
  stream.sprites = {LoadSprite(spritePath)};
  stream.loop = true;
  stream.prewarm = true;
  stream.shape = ParticleSystem::Shape::Box;
  stream.boxSize = Vec3(boxSize, 0);
  stream.direction = Vec3(direction, 0);
  return stream;
}

// It falls over the scene and behind the menus' screens, panels and dialogs. Its flakes stay small and let most of what
// is under them show through; few and small, they also cost little to fill.
void BuildSnow(SceneObject& overlay) {
  ParticleSystem& snow = Stream(overlay, "Holiday/Christmas/snowflake", {0, 5}, {22, 0}, {0, -1});
  snow.rate = 6;
  snow.startLifetime = 15;
  snow.startSpeed = {0.85f, 1.5f};
  snow.startSize = {0.1f, 0.16f};
  snow.startRotation = {0, 360};
  snow.spin = {-50, 50};
  snow.startColors = {kWhite.WithAlpha(0.6f), kWhite.WithAlpha(0.4f)};
  snow.sway = 0.3f;
  snow.swayFrequency = 0.25f;
}

void BuildBats(SceneObject& overlay) {
  for (const float side : {-1.0f, 1.0f}) {
    ParticleSystem& bats = Stream(overlay, "Holiday/Halloween/bat", {11.5f * side, 2.2f}, {0, 3.6f}, {-side, 0});
    bats.rate = 0.4f;
    bats.startLifetime = 14;
    bats.startSpeed = {1.7f, 2.8f};
    bats.startSize = {0.5f, 1.0f};
    bats.startRotation = {-14, 14};
    bats.sway = 0.25f;
    bats.swayFrequency = 1.3f;
  }
}

// It goes below the title screen's about button.
void RegisterButton(const std::string& holiday) {
  const std::string folder = "Holiday/" + holiday + '/';
  Resources::RegisterTemplate(folder + holiday + "Button", [folder](SceneObject& root) {
    const Widget corner = Group(root, "Corner").At(-6.9f, 1.85f).Anchor(Edge::Left).PopIn(0.35f);
    const Widget button = Picture(corner, "GreetingCard", folder + "button", 1.7f).OnClick([] {});
    button->Add<Bobbing>(0.04f, 5.0f, 2.0f);
    root.Add<SceneObjectHolder>().referenceToSceneObject = button;
  });
}

}  // namespace

void RegisterHolidayTemplates() {
  Resources::RegisterTemplate("Holiday/Christmas/Snow", BuildSnow);
  Resources::RegisterTemplate("Holiday/Halloween/Bats", BuildBats);
  Resources::RegisterTemplate("Holiday/EmptyOverlay", [](SceneObject&) {});
  for (const char* holiday : {"Christmas", "Easter", "Halloween"}) RegisterButton(holiday);
}

}  // namespace fk
