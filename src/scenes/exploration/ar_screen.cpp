#include "engine/scene_object.h"
#include "exploration/ar_screen_actions.h"
#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildARScreen(SceneObject& screen) { screen.Add<ARScreenActions>(); }

}  // namespace fk
