/*
 * Builds the menu background from a single meadow picture.
 */
#include "scenes/builders.h"
#include "scenes/menu_scene.h"

namespace fk {

void BuildMenuBackground(SceneObject& root) { Background(root, "UI/Backgrounds/meadow"); }

}  // namespace fk
