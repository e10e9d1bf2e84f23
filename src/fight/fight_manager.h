#pragma once

#include "engine/component.h"

namespace fk {

// Runs a fight, from the object of the fight scene's registry.
// TODO: the fight.
class FightManager : public Component {
 public:
  void InitializeFight() {}
  void UnloadFight() {}
};

}  // namespace fk
