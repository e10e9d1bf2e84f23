/*
 * Calls the registration functions of the dialog families, so that a single call registers all
 * their templates.
 */
#include "scenes/dialogs/dialog_parts.h"
#include "scenes/scenes.h"

namespace fk {

void RegisterDialogTemplates() {
  RegisterDialogFrames();
  RegisterMessagePanels();
  RegisterSettingsPanels();
  RegisterRewardPanels();
  RegisterMonsterPanels();
  RegisterConversation();
  RegisterGreetingCards();
}

}  // namespace fk
