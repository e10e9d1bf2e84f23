#pragma once

#include "engine/component.h"

namespace fk {

class SpriteRenderer;

// One place in the encyclopaedia, which its row fills.
class CreatureSlotItem : public Component {
 public:
  Ref<SpriteRenderer> icon;
  Ref<SceneObject> isOwnedObject;
  Ref<SceneObject> typeIconObject;
  Ref<SpriteRenderer> typeIconBackground;
  Ref<SpriteRenderer> typeIcon;
  Ref<SceneObject> isNewObject;
  int creatureId = -1;
};

}  // namespace fk
