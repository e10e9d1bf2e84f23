/*
 * Lays out one or two ability boxes symmetrically about x = 0 and works out the width that
 * GetContentWidth reports, so the parameters must be set before the width is asked for.
 */
#include "dialogs/dialog_content_ability_swap.h"

#include "engine/scene_object.h"
#include "records/ability.h"
#include "screens/manage_abilities_info_box_controller.h"

namespace fk {

void DialogContentAbilitySwap::SetContentParams(const Parameters& contentParameters) {
  const auto second = GetParameter<std::shared_ptr<Ability>>(contentParameters, "ability2");
  // The distance between the centres of the boxes. With two it is 4.2 + 0.9 = 5.1, so they stand
  // at -2.55 and 2.55 and the width is 5.1 + 4.2 + 1 = 10.3. With one it is 0, which centres the
  // box and gives 5.2.
  const float distance = second ? abilityInfoBoxWidth + abilityInfoBoxSpaceInBetween : 0;
  contentWidth_ = distance + abilityInfoBoxWidth + 2 * abilityInfoBoxOuterSideMargin;

  abilityInfoBox1->object().SetLocalX(-distance / 2);
  abilityInfoBox1->ShowAbilityInfo(GetParameter<std::shared_ptr<Ability>>(contentParameters, "ability1"));
  swapArrow->SetActive(second != nullptr);
  abilityInfoBox2->object().SetActive(second != nullptr);
  if (!second) return;
  abilityInfoBox2->object().SetLocalX(distance / 2);
  abilityInfoBox2->ShowAbilityInfo(second);
}

}  // namespace fk
