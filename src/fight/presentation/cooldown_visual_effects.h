#pragma once

#include "engine/component.h"
#include "engine/tween.h"
#include "ui/fwd.h"

namespace fk {

// The turns left, over an ability's button. It pops in whenever it is activated.
class CooldownVisualEffects : public Component {
 public:
  // The part that is scaled. Without it the marker does not pop, and stays.
  Ref<SceneObject> tweener;
  Ref<Text2D> cooldownText;

  // Activates the marker, or brings it back if it is on its way out.
  void Show();
  void PlayPopIn();
  // Ends by deactivating the marker.
  void PlayPopOut();

  void OnShow() override { PlayPopIn(); }

 private:
  Tween currentTween_;
  bool poppingOut_ = false;
};

}  // namespace fk
