#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterSocialTemplates() {}

}  // namespace fk
