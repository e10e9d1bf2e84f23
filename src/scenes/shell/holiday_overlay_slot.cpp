#include "scenes/builders.h"
#include "scenes/menu_scene.h"

namespace fk {

// Over the screens, and under the bars and the dialogs.
void BuildHolidayOverlaySlot(SceneObject& root) { Widget(root).Z(theme::kBarsZ + 1); }

}  // namespace fk
