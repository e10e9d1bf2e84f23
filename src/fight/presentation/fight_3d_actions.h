#pragma once

#include "engine/component.h"

namespace fk {

// TODO: the stage of a fight.
class Fight3DActions : public Component {
 public:
  void Fight3DOnExit() {}
};

}  // namespace fk
