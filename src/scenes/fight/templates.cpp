#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterFightTemplates() {}

}  // namespace fk
