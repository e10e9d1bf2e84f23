#pragma once

namespace fk {

class IDialog;

// Over the level-up dialog of the first fight: five hints, each shown when the one before has been tapped.
void ExplainLevelUpIfDue(IDialog& levelUpDialog);

}  // namespace fk
