#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterScreenTemplates() {}

}  // namespace fk
