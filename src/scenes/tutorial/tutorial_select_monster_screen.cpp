#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "tutorial/tutorial_select_monster_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildTutorialSelectMonsterScreen(SceneObject& screen) { screen.Add<TutorialSelectMonsterScreenActions>(); }

}  // namespace fk
