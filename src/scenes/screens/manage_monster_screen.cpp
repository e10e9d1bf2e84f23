#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/manage_monster_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildManageMonsterScreen(SceneObject& screen) { screen.Add<ManageMonsterScreenActions>(); }

}  // namespace fk
