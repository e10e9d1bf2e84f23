#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/template.h"

namespace fk {

// What a hit shakes out of the opponent. Its object also has a collider and a TouchableSceneObject.
class DroppableObject : public Component {
 public:
  // Parked, flying in, waiting for a tap, and going away.
  enum class DropState { Disabled, Enabling, Enabled, Disabling };

  DropState currentState = DropState::Disabled;
};

class Coin : public DroppableObject {
 public:
  // The parts that bob, spin and pulse.
  Ref<SceneObject> coinContainer;
  Ref<SceneObject> coinVisual;
  Ref<SceneObject> coinGlow;
  Template glitterTemplate;

  void Glitter() const;

  void OnShow() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float animTime_ = 0;
  Vec3 primaryGlowScale_{1, 1, 1};
};

class Bomb : public DroppableObject {
 public:
  // The part that bobs and squashes, and the part that spins.
  Ref<SceneObject> bombContainer;
  Ref<SceneObject> bombVisual;
  Template explosionTemplate;

  void Explode() const;

  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float animTime_ = 0;
  Vec3 primaryBombScale_{1, 1, 1};
};

}  // namespace fk
