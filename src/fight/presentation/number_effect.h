#pragma once

#include "engine/component.h"

namespace fk {

// A number that floats up from a fighter.
// TODO: the digits and their animation.
class NumberEffect : public Component {
 public:
  void PreSetNumbers() {}
};

}  // namespace fk
