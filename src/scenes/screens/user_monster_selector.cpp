#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/user_monster_selector_actions.h"

namespace fk {

// TODO: build it.
void BuildUserMonsterSelector(SceneObject& root) { root.Add<UserMonsterSelectorActions>(); }

}  // namespace fk
