#include "engine/scene_object.h"
#include "exploration/scanner_screen_actions.h"
#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildScannerScreen(SceneObject& screen) { screen.Add<ScannerScreenActions>(); }

}  // namespace fk
