#pragma once

#include "dialogs/dialog_content_actions_base.h"

namespace fk {

class ManageAbilitiesInfoBoxController;

// Describes "ability1", and beside it "ability2" if that is about to replace it. Its origin is the middle of its top.
class DialogContentAbilitySwap : public DialogContentActionsBase {
 public:
  static constexpr float abilityInfoBoxWidth = 4.2f;
  static constexpr float abilityInfoBoxOuterSideMargin = 0.5f;
  static constexpr float abilityInfoBoxSpaceInBetween = 0.9f;
  static constexpr float kHeight = 5.8f;

  Ref<ManageAbilitiesInfoBoxController> abilityInfoBox1, abilityInfoBox2;
  Ref<SceneObject> swapArrow;

  void SetContentParams(const Parameters& contentParameters) override;
  float GetContentWidth() override { return contentWidth_; }
  float GetContentHeight(float) override { return kHeight; }

 private:
  float contentWidth_ = 0;
};

}  // namespace fk
