/*
 * Keeps one monster's model under the holder: asking for the monster already shown changes
 * nothing, and another id destroys the old model, then loads, parents and layers the new one.
 */
#include "screens/monster_3d_screen_actions.h"

#include "engine/scene_object.h"
#include "ui/visual_items_loader.h"

namespace fk {

void Monster3DScreenActions::ShowMonster(int monsterId, int /*companionId*/) {
  if (monsterId == currentMonsterId_) return;
  if (currentMonsterVisual_) currentMonsterVisual_->Destroy();
  Ref<Animator> animator;
  currentMonsterVisual_ = VisualItemsLoader::LoadMonster3DVisual(monsterId, animator);
  currentMonsterId_ = monsterId;
  currentMonsterVisual_->SetParent(monsterHolder, Keep::LocalPose);
  currentMonsterVisual_->SetLayerRecursively(monsterHolder->layer);
}

}  // namespace fk
