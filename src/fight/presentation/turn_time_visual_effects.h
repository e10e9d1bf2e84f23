#pragma once

#include <memory>

#include "engine/component.h"

namespace fk {

class IPlayer;
class Material;
class PlayerLocal;

// A dial of the share of the turn's time that the player has spent. Turns have no limit, so no fight binds it.
class TurnTimeVisualEffects : public Component {
 public:
  // Its renderer shows the share "_CutoutVal".
  Ref<SceneObject> timerVisual;

  // Hides the dial for any fighter but the local one.
  void Initialize(const std::shared_ptr<IPlayer>& player);
  void SetTimeVisual();

  void OnFrame() override { SetTimeVisual(); }

 private:
  std::shared_ptr<Material> material_;
  std::weak_ptr<PlayerLocal> player_;
};

}  // namespace fk
