#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterTutorialTemplates() {}

}  // namespace fk
