#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterDialogTemplates() {}

}  // namespace fk
