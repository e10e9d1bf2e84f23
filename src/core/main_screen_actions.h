#pragma once

#include "core/screen_actions_base.h"

namespace fk {

class CharSelectActions;
class SpeechBubble;

// The screen that the player returns to, with the current monster. The player must own at least one.
class MainScreenActions : public ScreenActionsBase {
 public:
  void ScreenOnEnter(GlobalGameStateManager& sender) override;
  void ScreenOnExit(GlobalGameStateManager& sender) override;

  // The fight button.
  void GoToScannerClick();
  void GoToManageMonsterClick();
  // These wrap round, and leave the carousel where it is.
  void OnPrevMonsterClick() { StepCurrentMonster(-1); }
  void OnNextMonsterClick() { StepCurrentMonster(1); }

  // In the 3D view and on the name panel.
  static void ShowCurrentMonster();

  Ref<CharSelectActions> CharSelect;
  Ref<SpeechBubble> speechBubble;

 private:
  static void StepCurrentMonster(int step);
};

}  // namespace fk
