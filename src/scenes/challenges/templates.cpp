#include "scenes/scenes.h"

namespace fk {

// TODO: register them.
void RegisterChallengeTemplates() {}

}  // namespace fk
