#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/vadaruzuziva_screen_actions.h"

namespace fk {

// TODO: build it.
void BuildVadaruzuzivaScreen(SceneObject& screen) { screen.Add<VadaruzuzivaScreenActions>(); }

}  // namespace fk
