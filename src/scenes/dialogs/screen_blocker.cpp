/*
 * Builds the overlay that covers the screen and holds back touches while it is up.
 * BuildScreenBlocker makes the objects from the outside in and stores the parts in the controller
 * on the root. The overlay starts hidden; the catcher, the tiled picture and the texts all hang
 * below it, so showing that one object shows them together.
 */
#include "scenes/dialogs/screen_blocker.h"

#include "dialogs/screen_blocker_overlay_controller.h"
#include "engine/render/mesh_renderer.h"
#include "scenes/builders.h"

namespace fk {
namespace {

// In front of the loading overlay.
constexpr float kBlockerZ = theme::kOverlayZ - 10;

}  // namespace

void BuildScreenBlocker(SceneObject& scene) {
  const Widget root =
      Group(scene, "ScreenBlocker").Z(kBlockerZ).Anchor(Edge::Middle).SortingLayer(theme::kOverlaySorting);
  auto& blocker = root->Add<ScreenBlockerOverlayController>();
  const Widget overlay = Group(root, "BlockerOverlay").Hidden().Into(blocker.blockerOverlay);

  // The catcher is stretched over the screen, and the picture with it.
  const Widget catcher = TouchArea(overlay, "BlockerCatcher", {16.2f, 1.02f}).Into(blocker.blockerOverlayTouchable);
  auto& tiles = Group(catcher, "Tiles").Into(blocker.blockerOverlayVisual)->Add<MeshRenderer>();
  const auto texture = LoadTexture("UI/Dialogs/blocker_tile");
  // The tile repeats where texture coordinates pass 1; with clamping, its edge pixels would smear
  // across the stretched strip.
  texture->wrapMode = WrapMode::Repeat;
  // Keep this equal to the catcher's size, so that picture and touch area still match after
  // stretching.
  tiles.mesh = Mesh::Quad({16.2f, 1.02f});
  tiles.SetMaterial(MakeMaterial(Shader::Unlit, texture));

  const Widget texts = Group(overlay, "Texts").Into(blocker.blockerOverlayTexts);
  Label(texts, "Title", theme::kTitle.Sized(0.85f), {8.4f, 1.1f}).At(0, 1.05f).OneLine().Caption("SCREENBLOCKER_TITLE");
  blocker.explanationText = Label(texts, "Explanation", theme::kHeading.Sized(0.52f), {8.4f, 2}).At(0, -0.55f);
}

}  // namespace fk
