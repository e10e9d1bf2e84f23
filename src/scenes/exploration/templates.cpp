#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterExplorationTemplates() {}

}  // namespace fk
