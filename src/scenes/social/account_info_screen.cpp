#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "social/manage_account_info_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildAccountInfoScreen(SceneObject& screen) { screen.Add<ManageAccountInfoScreenActions>(); }

}  // namespace fk
