/*
 * Loads a fighter's model and collects the animator, marker and materials that the playback
 * drives, and lets them go again.
 */
#include "fight/presentation/fighter_visual.h"

#include "engine/animation/animator.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "ui/visual_items_loader.h"

namespace fk {

void FighterVisual::LoadVisual(int monsterId) {
  monsterVisual = VisualItemsLoader::LoadMonster3DVisual(monsterId, monsterAnimator);
  for (const SceneObject* child : monsterVisual->children()) {
    // The search covers each direct child in turn and stops at the first that yields a marker.
    attackEffectIndicator = child->FindChild("hlp_effect");
    if (attackEffectIndicator) break;
  }
  monsterMaterials.clear();
  for (Renderer* renderer : monsterVisual->GetAllInChildren<Renderer>(Inactive::Skip)) {
    monsterMaterials.push_back(renderer->material());
  }
}

void FighterVisual::UnloadVisual() {
  monsterMaterials.clear();
  monsterAnimator = nullptr;
  // The test allows unloading when no model was loaded.
  if (monsterVisual) monsterVisual->Destroy();
  monsterVisual = nullptr;
}

}  // namespace fk
