/*
 * Builds the power bar under the action bar: a coloured inside with a frame, and a needle that
 * sweeps across it. The controller on the root gets references to the moving parts, and three
 * templates from which the verdict words can be made. Both the root and the bar within it start
 * hidden, so both must be switched on before the bar shows.
 */
#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "fight/presentation/power_bar_controller.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"

namespace fk {
namespace {

constexpr Vec2 kInside{6, 0.56f};
// Slow enough for the sweet spot to last three frames at 30 frames a second.
constexpr float kCycleSeconds = 1.6f;

// The builder runs later and keeps only a view of `textId`, so the text must outlive the template,
// as the literals passed here do.
Template Verdict(std::string name, std::string_view textId, Color color, float size) {
  return {std::move(name), [=](SceneObject& object) {
            object.SetLocalScale(0.1f);
            object.Add<PowerBarAccuracyTextController>();
            Label(object, "Word", theme::kTitle.Sized(size).Colored(color), {5.5f, 1.3f}).OneLine().Caption(textId);
          }};
}

// The texture's v runs from left to right.
MeshRenderer& Inside(SceneObject& bar) {
  auto& inside = Group(bar, "Inside").Rotate(-90)->Add<MeshRenderer>();
  // Built upright, 0.56 wide and 6 high. The turn by -90 degrees lays it down, with its top, where
  // v is 1, at the right.
  inside.mesh = Mesh::Quad({kInside.y, kInside.x});
  inside.SetMaterial(MakeMaterial(Shader::UnlitTransparent, LoadTexture("Fight/PowerBar/inside")));
  return inside;
}

}  // namespace

SceneObject& BuildPowerBar(SceneObject& actionBar) {
  const Widget root = Group(actionBar, "PowerBar").At(0, -1.45f).Anchor(Edge::Bottom).Hidden();
  auto& controller = root->Add<PowerBarController>();
  controller.perfectText = Verdict("PerfectText", "POWER_BAR_PERFECT", theme::kGold, 0.95f);
  controller.goodText = Verdict("GoodText", "POWER_BAR_GOOD", Color::Hex(0x9df06a), 0.75f);
  controller.weakText = Verdict("WeakText", "POWER_BAR_WEAK", Color::Hex(0xff8a80), 0.62f);

  const Widget bar = Group(root, "Bar").Hidden().Into(controller.powerBar);
  // "out" is flat after 0.75 of its 0.25 seconds, and stays flat for the rest.
  bar->Add<Animator>().SetController(
      AnimatorController()
          .Add(AnimationClip("in", 0.2f).Scale("", {{0, Vec3(0.5f, 0, 1)}, {1, 1, Ease::BackOut}}))
          .Add(AnimationClip("out", 0.25f).Scale("", {{0, 1}, {0.75f, Vec3(0.5f, 0, 1), Ease::BackIn}})));
  controller.powerBarInsideRenderer = Inside(bar);
  Picture(bar, "Frame", "Fight/PowerBar/frame");

  const Widget pointer = Group(bar, "Pointer").Into(controller.powerBarPointer);
  const Vec3 end(kInside.x / 2, 0, 0);
  // The needle goes from -3 to 3 in 0.8 seconds and back in another 0.8, at an even speed. The
  // first and last keys are equal, so the loop has no jump.
  pointer->Add<Animator>().SetController(AnimatorController().Add(
      AnimationClip("cycle", kCycleSeconds)
          .Looping()
          .Position("Needle", {{0, -end}, {0.5f, end, Ease::Linear}, {1, -end, Ease::Linear}})));
  const Widget needle = Picture(pointer, "Needle", "Fight/PowerBar/pointer").Into(controller.powerBarPointerRotated);
  // Hangs under the needle, so it travels along with the sweep.
  controller.powerBarPointerTranslated = Group(needle, "LabelSpot").At(0.1f, 1.15f);
  return root;
}

}  // namespace fk
