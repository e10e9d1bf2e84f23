#include "scenes/menu_scene.h"

namespace fk {

// TODO: build it.
void BuildUserMonsterSelector(SceneObject& /*root*/) {}

}  // namespace fk
