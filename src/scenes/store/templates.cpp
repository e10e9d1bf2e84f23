#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterStoreTemplates() {}

}  // namespace fk
