/*
 * Builds the full-screen loading overlay: a pattern that blocks touches, three bobbing monsters
 * with shadows, and a line of text that LoadingScreenActions fills. It starts hidden.
 */
#include "scenes/shell/loading_overlay.h"

#include <iterator>

#include "core/loading_screen_manager.h"
#include "scenes/bobbing.h"
#include "scenes/builders.h"

namespace fk {

void BuildLoadingOverlay(SceneObject& overlay) {
  auto& actions = overlay.Add<LoadingScreenActions>();
  Widget(overlay).Z(theme::kOverlayZ).SortingLayer(theme::kOverlaySorting).Hidden();

  // Opaque, because it also hides the change of scene.
  Background(overlay, "UI/Backgrounds/pattern").Z(0).BlockTouches();

  const Widget middle = Group(overlay, "Middle").Anchor(Edge::Middle);
  constexpr std::string_view kHoppers[] = {"Monsters/001/icon", "Monsters/013/icon", "Monsters/014/icon"};
  constexpr int kCount = std::size(kHoppers);
  for (int i = 0; i < kCount; ++i) {
    const float x = Spread(i, kCount, 2.4f);
    Picture(middle, "Shadow", "UI/Main/shadow").At(x, -0.5f).Scale(0.75f);
    // Only the picture bobs; the shadow stays on the ground. The last argument differs for each
    // monster: 1, 0.8, then 0.6.
    Picture(middle, "Hopper", kHoppers[i], 2.2f).At(x, 0.85f)->Add<Bobbing>(0.22f, 4.0f, 0.9f, 1 - 0.2f * i);
  }
  actions.infoText2D = Label(middle, "LoadingText", theme::kTitle.Sized(0.6f), {13, 1.6f}).At(0, -1.8f);
}

}  // namespace fk
