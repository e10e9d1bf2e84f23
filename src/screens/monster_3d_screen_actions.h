#pragma once

#include "engine/component.h"

namespace fk {

// Shows one monster's model.
// TODO: the companion, the dust, turning and tapping, and keeping the animation's place.
class Monster3DScreenActions : public Component {
 public:
  // -1 for no companion.
  void ShowMonster(int monsterId, int companionId);
  void SaveAnimationTime() {}

  Ref<SceneObject> monsterHolder;

 private:
  int currentMonsterId_ = -1;
  Ref<SceneObject> currentMonsterVisual_;
};

}  // namespace fk
