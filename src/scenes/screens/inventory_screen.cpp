#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/inventory_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildInventoryScreen(SceneObject& screen) { screen.Add<InventoryScreenActions>(); }

}  // namespace fk
