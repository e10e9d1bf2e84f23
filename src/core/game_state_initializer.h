#pragma once

#include "engine/component.h"

namespace fk {

// Starts the game, the first time that the menu scene is loaded, and keeps the screen awake while that scene lasts.
// It must be the first thing in its scene: nothing may ask for the store before the save's cipher is set up.
class GameStateInitializer : public Component {
 public:
  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace fk
