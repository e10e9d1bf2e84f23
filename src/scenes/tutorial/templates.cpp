/*
 * Builds the tutorial popup, from back to front: touch blockers, a dimming plane with a window, a
 * card of text, and a hand and an arrow that point. All of them except the empty parent of the
 * pointers start hidden. The TutorialPopup on the root gets a reference to each, so that one popup
 * can serve different hints by showing, moving and resizing its parts.
 */
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/resources.h"
#include "scenes/builders.h"
#include "scenes/scenes.h"
#include "tutorial/tutorial_popup.h"

namespace fk {
namespace {

constexpr Vec2 kCardSize{6.2f, 2.1f};
// The dimming plane, and so what a hint blocks: more than a screen of any shape shows.
constexpr Vec2 kPlaneSize{60, 48};

Widget Pointer(SceneObject& parent, std::string name, std::string_view path) {
  const Widget pointer = Picture(parent, std::move(name), path).Hidden();
  // The tween moves the pointer by up to 0.22 along y, in its parent's space, so turning the
  // parent turns the movement too.
  pointer->Add<TutorialArrowTween>().localPositionChange = {0, 0.22f, 0};
  return pointer;
}

void BuildTutorialPopup(SceneObject& root) {
  auto& popup = root.Add<TutorialPopup>();
  Widget(root).SortingLayer(theme::kDialogsSorting);

  const Widget blockers = Group(root, "Blockers").Into(popup.isoltaionColliders).Hidden();
  // They have no size yet: it depends on the place that a hint leaves free.
  for (int i = 0; i < 4; ++i) TouchArea(blockers, "Blocker", {});
  popup.clickCatcher = TouchArea(root, "ClickCatcher", {1, 1}).Sound(theme::kClickSound).Hidden();

  const Widget dimming = Group(root, "Dimming").Into(popup.meshObject).Hidden();
  popup.planeMesh = Group(dimming, "Plane")->Add<MeshRenderer>();
  popup.planeMesh->mesh = Mesh::Quad(kPlaneSize);
  popup.planeMesh->SetMaterial(MakeMaterial(Shader::UnlitTransparent));
  popup.planeMesh->material()->color = theme::kDimmer;
  popup.buttonWindowBone = Picture(dimming, "TutorialWindow", "UI/Tutorial/window", Vec2(1));
  // The call on the root ran before the plane was there. This one comes once the plane and the
  // window exist, so it can reach their renderers.
  dimming.SortingLayer(theme::kDialogsSorting);

  const Widget holder = Group(root, "TutorialText").Into(popup.textObject).Hidden();
  // Moves the card by (3.1, -1.05), so that the holder's origin is its upper left corner.
  const Widget card =
      Panel(holder, "Card", kCardSize, theme::kPaper).At(kCardSize * Vec2(0.5f, -0.5f)).Into(popup.textCard);
  popup.text = Label(card, "Text", theme::kStrong, kCardSize - Vec2(1, 0.4f));
  popup.textCardSize = kCardSize;
  popup.nextButton =
      RoundButton(card, "TutorialNext", "UI/Glyphs/right", theme::kRoundConfirm, 0.95f).At(kCardSize.x / 2, 0).Hidden();

  const Widget pointers = Group(root, "Pointer").Into(popup.pointerTransform);
  popup.hand = Pointer(pointers, "Hand", "UI/Tutorial/hand");
  popup.arrow = Pointer(pointers, "Arrow", "UI/Tutorial/arrow");
}

}  // namespace

void RegisterTutorialTemplates() { Resources::RegisterTemplate("TutorialPopup", BuildTutorialPopup); }

}  // namespace fk
