/*
 * Keeps a running tally of the points spent on three stats and hands it over when none are left.
 * Each tap passes through SkillPointApplied, which updates the tally and redraws; the monster is
 * only read.
 */
#include "dialogs/dialog_content_levelup_actions.h"

#include <utility>

#include "records/owned_monster.h"
#include "ui/text_2d.h"
#include "ui/translation_manager.h"

namespace fk {

void DialogContentLevelupActions::SetContentParams(const Parameters& contentParameters) {
  monster_ = GetParameter<std::shared_ptr<OwnedMonster>>(contentParameters, "monster");
  onAllAssigned_ = GetParameter<Delegate<void(int, int, int)>>(contentParameters, "onAllAssigned");
  skillPointsLeft_ = GetParameter<int>(contentParameters, "skillPoints");
  levelText->SetText(std::to_string(GetParameter<int>(contentParameters, "level")));
  ShowStats();
}

float DialogContentLevelupActions::GetContentHeight(float maxContentWidth) {
  CenterIn(maxContentWidth);
  return 3.12f;
}

void DialogContentLevelupActions::SkillPointApplied(int attackInc, int defenseInc, int luckInc) {
  if (skillPointsLeft_ > 0) {
    attackInc_ += attackInc;
    defenseInc_ += defenseInc;
    luckInc_ += luckInc;
    // With 2 points, the first tap leaves 1 and returns early; the second leaves 0 and falls
    // through to the report. Starting at 0, the first tap reports three zeros.
    skillPointsLeft_ -= attackInc + defenseInc + luckInc;
    ShowStats();
    if (skillPointsLeft_ > 0) return;
  }
  // The delegate is taken out of its field before it is called, so the sums go out once.
  std::exchange(onAllAssigned_, {})(attackInc_, defenseInc_, luckInc_);
}

void DialogContentLevelupActions::ShowStats() {
  // The points can be spent even if the catalogue has lost the monster.
  const Monster base = monster_->baseMonster() ? *monster_->baseMonster() : Monster();
  healthIncreaseText->SetText("+" + std::to_string(base.healthIncrease));
  // Base 10, own 3 and 2 pending points show as 15.
  attackText->SetText(std::to_string(base.baseAttack + monster_->attack + attackInc_));
  defenceText->SetText(std::to_string(base.baseDefence + monster_->defence + defenseInc_));
  luckText->SetText(std::to_string(base.baseLuck + monster_->luck + luckInc_));
  pointsLeftText->SetText(Translate("DIALOG_LEVELUP_POINTS_LEFT", skillPointsLeft_));
}

}  // namespace fk
