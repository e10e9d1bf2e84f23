#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/crafting_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildCraftingScreen(SceneObject& screen) { screen.Add<CraftingScreenActions>(); }

}  // namespace fk
