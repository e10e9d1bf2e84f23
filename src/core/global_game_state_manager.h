#pragma once

#include "core/menu_states.h"
#include "core/state_machine.h"
#include "engine/component.h"

namespace fk {

// The navigation requests. Nothing serves None or ShowARCameraScreen.
enum class TStateMessage {
  None,
  ReloadingData,
  ShowTitleScreen,
  ShowMainScreen,
  ShowChallengesScreen,
  ShowVadaruzuzivaScreen,
  ShowCraftingScreen,
  ShowInventoryScreen,
  ShowARScreen,
  ShowScannerScreen,
  ShowCameraScreen,
  ShowARCameraScreen,
  ShowFightScreen,
  ShowTutorialSelectMonsterScreen,
  ShowFightTypeSelectScreen,
  ShowManageMonsterScreen,
  ShowMonsterInfoScreen,
  ShowManageMonsterAbilitiesScreen,
  ShowAccountInfoScreen,
};

// Decides which screen is shown. No screen switches to another by itself: it writes a request, and the machine serves
// it at its next step if a transition leads there from the current state.
class GlobalGameStateManager : public Component {
 public:
  // Made on first use, on the persistent object "Managers_persistent".
  static GlobalGameStateManager& instance();

  // Does what the back command does on the current screen, if anything.
  void GoBack() { stateMachine.State()->GoBack(*this); }

  void OnCreate() override;
  void OnFrame() override { stateMachine.Update(); }

  // Never cleared: a request that cannot be served yet fires as soon as it can, unless it is overwritten first.
  TStateMessage stateMessage = TStateMessage::None;
  StateMachine::StateMachine<GlobalGameStateManager> stateMachine{*this, MenuStates::i().initial};
};

}  // namespace fk
