#pragma once

#include "engine/component.h"
#include "ui/fwd.h"

namespace fk {

// Covers everything, and says why, while the window is too wide or too tall to play in.
class ScreenBlockerOverlayController : public Component {
 public:
  // Keeps its value between scenes.
  static bool isScreenBlocked();

  Ref<SceneObject> blockerOverlay;
  // 16 units wide and one high.
  Ref<SceneObject> blockerOverlayTouchable;
  // Has a renderer with a tiled picture.
  Ref<SceneObject> blockerOverlayVisual;
  Ref<SceneObject> blockerOverlayTexts;
  Ref<Text2D> explanationText;

  void OnReposition();

  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace fk
