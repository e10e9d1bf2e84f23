#include "challenges/challenges_screen_actions.h"
#include "engine/scene_object.h"
#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildChallengesScreen(SceneObject& screen) { screen.Add<ChallengesScreenActions>(); }

}  // namespace fk
