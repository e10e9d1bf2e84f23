#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/manage_monster_abilities_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildManageMonsterAbilitiesScreen(SceneObject& screen) { screen.Add<ManageMonsterAbilitiesScreenActions>(); }

}  // namespace fk
