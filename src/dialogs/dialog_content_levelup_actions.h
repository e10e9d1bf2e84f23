#pragma once

#include "dialogs/dialog_content_actions_base.h"
#include "ui/fwd.h"

namespace fk {

// TODO: the level-up dialog's panel.
class DialogContentLevelupActions : public DialogContentActionsBase {
 public:
  Ref<Text2D> attackText;
  Ref<Text2D> defenceText;
  Ref<Text2D> luckText;
};

}  // namespace fk
