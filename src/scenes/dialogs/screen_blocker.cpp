#include "scenes/dialogs/screen_blocker.h"

namespace fk {

// TODO: build it.
void BuildScreenBlocker(SceneObject& /*scene*/) {}

}  // namespace fk
