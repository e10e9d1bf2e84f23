#include "engine/scene_object.h"
#include "exploration/camera_screen_actions.h"
#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildCameraScreen(SceneObject& screen) { screen.Add<CameraScreenActions>(); }

}  // namespace fk
