#include "engine/scene_object.h"
#include "fight/fight_type_select_screen_actions.h"
#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildFightTypeSelectScreen(SceneObject& screen) { screen.Add<FightTypeSelectScreenActions>(); }

}  // namespace fk
