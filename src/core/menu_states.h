#pragma once

#include "core/state.h"
#include "engine/routine.h"
#include "engine/scene.h"

namespace fk {

class GlobalGameStateManager;
enum class TStateMessage;

using ScreenState = StateMachine::StatePtr<GlobalGameStateManager>;

// The states of the screen machine, with what entering, leaving and going back does in each. Compare them with the
// machine's: stateMachine.State() == MenuStates::i().title.
class MenuStates : public Object {
 public:
  static MenuStates& i();
  MenuStates();

  // The screen that fights are started from and return to, and the request for it: the main screen, unless the build
  // has more than one kind of fight to choose from.
  const ScreenState& fightChooser() const;
  static TStateMessage fightChooserRequest();

  static void QuitGame();
  // Waits for the load, if there is one, and for one frame more.
  static Routine WaitUntilAsyncOperationIsDone(SceneLoad asyncOp, Action doAfter);

  // The fight has a scene of its own. It starts once the backend has confirmed the player's data.
  void FightOnEnter(GlobalGameStateManager& sender);
  void StartFight();
  void FightOnExit(GlobalGameStateManager& sender);

  // These only log.
  static void GeneralOnEnter(GlobalGameStateManager& sender);
  static void GeneralOnExit(GlobalGameStateManager& sender);
  static void GeneralOnUpdate(GlobalGameStateManager&) {}

  const ScreenState initial;
  const ScreenState reloadingData;
  const ScreenState initialLoading;
  const ScreenState title;
  const ScreenState main;
  const ScreenState challenges;
  // The encyclopaedia.
  const ScreenState vadaruzuziva;
  const ScreenState crafting;
  const ScreenState inventory;
  const ScreenState ar;
  const ScreenState scanner;
  const ScreenState camera;
  const ScreenState fight;
  const ScreenState tutorialSelectMonster;
  const ScreenState fightTypeSelect;
  const ScreenState manageMonster;
  const ScreenState monsterInfo;
  const ScreenState manageMonsterAbilities;
  const ScreenState accountInfo;

 private:
  void SetUpFight();
  void ManageMonsterOnEnter(GlobalGameStateManager& sender);
  void ManageMonsterGoBack(GlobalGameStateManager& sender);

  // Where going back from manageMonster leads: the main screen or the encyclopaedia, whichever it was last opened from.
  ScreenState prevState_;
};

}  // namespace fk
