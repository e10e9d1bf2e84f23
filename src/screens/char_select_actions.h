#pragma once

#include "engine/component.h"

namespace fk {

// The carousel of the player's monsters on the main screen.
// TODO: the carousel.
class CharSelectActions : public Component {
 public:
  void InitializeList(int /*currentLeftItem*/) {}
  void UpdateList(int /*currentLeftItem*/) {}
};

}  // namespace fk
