#pragma once

#include "engine/component.h"

namespace fk {

// TODO: the choice of the monster that fights.
class UserMonsterSelectorActions : public Component {
 public:
  void HideList() {}
};

}  // namespace fk
