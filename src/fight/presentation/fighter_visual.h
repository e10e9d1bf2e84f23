#pragma once

#include <memory>
#include <vector>

#include "engine/object.h"

namespace fk {

class Animator;
class Material;
class SceneObject;

// What the stage shows of a fighter. All of it stays empty in a fight that runs without a stage.
struct FighterVisual {
  // Makes the model, at the top of the scene.
  void LoadVisual(int monsterId);
  void UnloadVisual();

  Ref<SceneObject> monsterVisual;
  Ref<Animator> monsterAnimator;
  // The model's own instances, so that a tint reaches no other monster.
  std::vector<std::shared_ptr<Material>> monsterMaterials;
  // The marker from which shots leave; its scale tells the moment of release. A model may lack it.
  Ref<SceneObject> attackEffectIndicator;
  // Where this fighter's melee strikes land, and where its own numbers rise.
  Ref<SceneObject> attackMeleeEffectSpot;
  Ref<SceneObject> statNumberEffectSpot;
};

}  // namespace fk
