/*
 * Centres a panel in a wider space: one of width 10 in 13 moves right by 1.5, and one that is too
 * wide stays put. The shift adds to the current x, so a second call would move it again.
 */
#include "dialogs/dialog_content_actions_base.h"

#include "engine/scene_object.h"

namespace fk {

void DialogContentActionsBase::CenterIn(float maxContentWidth) {
  const float spare = maxContentWidth - GetContentWidth();
  if (spare > 0) object().SetLocalX(object().localPosition().x + spare / 2);
}

}  // namespace fk
