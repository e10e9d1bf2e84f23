/*
 * Builds the number that pops up in a fight: a row of atlas cells with a hidden caption under it.
 * NumberEffect receives references to the cells and the caption, so that they can be filled in
 * later. One clip, on a group inside the billboard, pops, lifts and fades the number. The clip
 * finds its objects by name, so the names in both places must agree.
 */
#include "fight/presentation/number_effect.h"

#include "engine/animation/animator.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"

namespace fk {
namespace {

constexpr std::string_view kDigits = "Fight/NumberEffect/digits";
constexpr std::string_view kIcons = "Fight/NumberEffect/icons";
constexpr float kCell = 1.0f / 6;
constexpr float kQuadSize = 1.3f;
constexpr float kDigitStep = 0.66f;

// Shows the top left cell of an atlas, until its offset is set.
Renderer& AtlasCell(SceneObject& parent, std::string name, std::string_view atlas, float x, float size) {
  const std::shared_ptr<Texture> texture = LoadTexture(atlas);
  texture->wrapMode = WrapMode::Repeat;
  auto& cell = Group(parent, std::move(name)).At(x, 0)->Add<MeshRenderer>();
  // Texture v grows upwards, so the top one of the six rows starts at 1 - 1/6 = 5/6.
  cell.mesh = Mesh::Quad(Vec2(size), {0, 1 - kCell, kCell, kCell});
  cell.SetMaterial(MakeMaterial(Shader::UnlitTransparent, texture));
  return cell;
}

void Fade(SceneObject& number, float alpha) {
  for (MeshRenderer* cell : number.GetAllInChildren<MeshRenderer>()) cell->material()->color.a = alpha;
}

// Keys are shares of the 1.15 seconds: the pop peaks after 0.08 seconds, and the fade runs from
// 0.87 to 1.13. The caption leaves in its own way, shrunk to nothing by 0.92 of the clip.
AnimationClip Appear() {
  return AnimationClip("appear", 1.15f)
      .Scale("Digits", {{0, 0.4f}, {0.07f, 1.45f, Ease::QuadOut}, {0.2f, 1}, {0.8f, 1}, {1, 0.85f}})
      .Position("", {{0, Vec3(0)}, {0.2f, Vec3(0, 0.45f, 0), Ease::QuadOut}, {1, Vec3(0, 0.8f, 0), Ease::QuadIn}})
      .Scale("Critical", {{0.05f, 0}, {0.2f, 1, Ease::BackOut}, {0.78f, 1}, {0.92f, 0, Ease::BackIn}})
      .Value({{0.76f, 1}, {0.98f, 0}}, Fade);
}

}  // namespace

// Fade reaches whatever lies under `parent`, so mesh renderers that were there before get the
// rehearsal alpha too.
void RehearseNumbers(SceneObject& parent) {
  for (const std::string_view atlas : {kDigits, kIcons}) AtlasCell(parent, "Cell", atlas, 0, kQuadSize);
  Fade(parent, kRehearsalAlpha);
}

void BuildNumberEffect(SceneObject& effect) {
  auto& number = effect.Add<NumberEffect>();
  const Widget animated = Group(Billboard(effect, 0.53f), "Animated").Into(number.animatedNumberObject);
  animated->Add<Animator>().SetController(AnimatorController().Add(Appear()));

  const Widget digits = Group(animated, "Digits");
  number.icon = AtlasCell(digits, "Icon", kIcons, -1.45f, 1.05f);
  // Wider apart than the digits, because it may hold a hundreds digit too.
  number.digit1 = AtlasCell(digits, "Sign", kDigits, -0.45f, kQuadSize);
  number.digit2 = AtlasCell(digits, "Digit2", kDigits, 0.3f, kQuadSize);
  // The digits stand at 0.3, 0.96 and 1.62. The step is about half a cell's width, so neighbouring
  // quads overlap.
  number.digit3 = AtlasCell(digits, "Digit3", kDigits, 0.3f + kDigitStep, kQuadSize);
  number.digit4 = AtlasCell(digits, "Digit4", kDigits, 0.3f + 2 * kDigitStep, kQuadSize);

  const Widget critical = Label(animated, "Critical", theme::kHeading.Sized(0.58f).Colored(kWhite), {4, 0.9f});
  critical.At(0, -0.85f).Rotate(5).OneLine().Caption("FIGHT_CRITICAL").Hidden().Into(number.criticalText);
  MoveToStage(effect);
}

}  // namespace fk
