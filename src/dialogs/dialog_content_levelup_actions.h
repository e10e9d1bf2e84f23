#pragma once

#include <memory>

#include "dialogs/dialog_content_actions_base.h"
#include "engine/delegate.h"
#include "ui/fwd.h"

namespace fk {

class OwnedMonster;

// Shows a "monster" at a "level", and has the player spend its "skillPoints" one at a time. The monster is not
// changed: the three sums go to "onAllAssigned", once.
class DialogContentLevelupActions : public DialogContentActionsBase {
 public:
  Ref<Text2D> levelText;
  Ref<Text2D> healthIncreaseText;
  Ref<Text2D> pointsLeftText;
  // Each lies under the button that raises it.
  Ref<Text2D> attackText;
  Ref<Text2D> defenceText;
  Ref<Text2D> luckText;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return 8; }
  float GetContentHeight(float maxContentWidth) override;

  void AttackAddClick() { SkillPointApplied(1, 0, 0); }
  void DefenseAddClick() { SkillPointApplied(0, 1, 0); }
  void LuckAddClick() { SkillPointApplied(0, 0, 1); }
  void SkillPointApplied(int attackInc, int defenseInc, int luckInc);

 private:
  void ShowStats();

  std::shared_ptr<OwnedMonster> monster_;
  Delegate<void(int, int, int)> onAllAssigned_;
  int skillPointsLeft_ = 0;
  int attackInc_ = 0;
  int defenseInc_ = 0;
  int luckInc_ = 0;
};

}  // namespace fk
