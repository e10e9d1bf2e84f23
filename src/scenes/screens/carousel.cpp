#include "engine/scene_object.h"
#include "scenes/menu_scene.h"
#include "screens/char_select_actions.h"

namespace fk {

// TODO: the spots and the arrows, in 4.8 by 1.3 units around the origin.
void BuildCarousel(SceneObject& carousel) { carousel.Add<CharSelectActions>(); }

}  // namespace fk
