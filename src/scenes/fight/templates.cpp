/*
 * Ties resource paths to builder functions, so that a fight's backgrounds, effects, numbers and
 * countdown can be made by path.
 */
#include "engine/resources.h"
#include "scenes/fight/fight_parts.h"
#include "scenes/scenes.h"

namespace fk {

void RegisterFightTemplates() {
  RegisterFightBackgrounds();
  RegisterFightEffects();
  Resources::RegisterTemplate("Fight/NumberEffect/NumberEffect", BuildNumberEffect);
  Resources::RegisterTemplate("Fight/Countdown/Countdown", BuildCountdown);
}

}  // namespace fk
