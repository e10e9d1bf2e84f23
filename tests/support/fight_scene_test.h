#pragma once

#include "fight/fight_manager.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/general_ui_actions.h"
#include "fight/presentation/user_action_select_actions.h"
#include "tests/support/game_test.h"

namespace fk {

// A player past the tutorial, who can be sent straight into the real fight scene.
class FightSceneTest : public GameTest {
 public:
  FightSceneTest() { LaunchAsPlayer(); }

  // Trunkle meets an opponent of level 1, which has no luck and so does not start. Returns as the countdown begins.
  void EnterFight(int enemyId = 13);
  // The same, up to the player's first choice.
  void StartFight(int enemyId = 13);
  void StepUntilChoice();

  static FightScreenToSceneObjectLinker& registry() { return *FightScreenToSceneObjectLinker::instance(); }
  static FightManager& manager() { return *registry().object().Get<FightManager>(); }
  static UserActionSelectActions& bar() { return registry().actionBar(); }
  static GeneralUIActions& hud() { return registry().hud(); }
  static Fight3DActions& stage() { return registry().stage(); }
};

}  // namespace fk
