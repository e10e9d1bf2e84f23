#pragma once

#include "engine/component.h"
#include "engine/delegate.h"
#include "fight/fight_types.h"
#include "ui/fwd.h"

namespace fk {

// The panel with a monster's name and health.
// TODO: the type, the AR button, the health bar and its button, and monsters that the player does not own.
class MonsterNameAndHPActions : public Component {
 public:
  void SetInfoOfMonster(int monsterId, bool isOwnedMonster);
  // TODO: hold a tired monster back.
  void CheckIfCanFightAndDoAction(Action onAction, FightType /*fightType*/) { onAction(); }

  Ref<Text2D> monsterName;
  Ref<TouchableSceneObject> hpBarButton;
};

}  // namespace fk
