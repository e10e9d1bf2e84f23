/*
 * Lays out the fight-type buttons for two or three slots when the screen is shown, and hides those
 * whose kind of fight is not supported. The quick-fight button is mirrored while it stands in the
 * first of two slots, and OnHide undoes that. The mirroring moves children by a relative shift, so
 * each showing must be followed by one hiding, with the support flags unchanged in between.
 */
#include "fight/fight_type_select_menu_positioner.h"

#include "engine/scene_object.h"
#include "state/all_persistent_info.h"
#include "ui/ui_appear_tweener.h"

namespace fk {
namespace {

constexpr Vec2 kMirroredShift{3.5f, -0.4f};

void Place(SceneObject& button, UIAppearTweener& tweener, const std::vector<Vec2>& slot, Vec3 appearOffset) {
  tweener.positionOffsetOnStart = appearOffset;
  // Only x and y come from the slot; the button keeps its depth. An empty slot list makes at()
  // throw.
  button.SetLocalPosition({slot.at(0).x, slot.at(0).y, button.localPosition().z});
}

void SetScaleX(SceneObject& object, float x) {
  object.SetLocalScale({x, object.localScale().y, object.localScale().z});
}

}  // namespace

FightTypeSelectMenuPositioner::FightTypeSelectMenuPositioner()
    : supportsAR(AllPersistentInfo::supportsAR), supportsNetwork(AllPersistentInfo::supportsNetwork) {}

void FightTypeSelectMenuPositioner::OnShow() {
  // With quick fights alone there is nothing to arrange, and the buttons stay as they are.
  if (!supportsAR && !supportsNetwork) return;
  const std::vector<Vec3>& ofThree = UIAppearTweenerPositionsFor3Items;
  const std::vector<Vec3>& ofTwo = UIAppearTweenerPositionsFor2Items;
  if (supportsAR && supportsNetwork) {
    Place(*seekClickButton, *seekUIAppearTweener, itemPosition1of3, ofThree.at(0));
    Place(*quickFightButton, *quickFightUIAppearTweener, itemPosition2of3, ofThree.at(1));
    Place(*networkFightButton, *networkFightUIAppearTweener, itemPosition3of3, ofThree.at(2));
  } else if (supportsAR) {
    Place(*seekClickButton, *seekUIAppearTweener, itemPosition1of2, ofTwo.at(0));
    Place(*quickFightButton, *quickFightUIAppearTweener, itemPosition2of2, ofTwo.at(1));
  } else {
    Place(*quickFightButton, *quickFightUIAppearTweener, itemPosition1of2, ofTwo.at(0));
    Place(*networkFightButton, *networkFightUIAppearTweener, itemPosition2of2, ofTwo.at(1));
    MirrorQuickFightButton(true);
  }
  seekClickButton->SetActive(supportsAR);
  networkFightButton->SetActive(supportsNetwork);
}

void FightTypeSelectMenuPositioner::OnHide() {
  // The same condition as the mirrored case in OnShow.
  if (!supportsAR && supportsNetwork) MirrorQuickFightButton(false);
}

void FightTypeSelectMenuPositioner::MirrorQuickFightButton(bool mirrored) {
  const float scaleX = mirrored ? -1 : 1;
  for (SceneObject* child : quickFightButton->children()) {
    // The children flip along with the button, and the two flips cancel out, so their content
    // still reads the right way round.
    SetScaleX(*child, scaleX);
    const Vec3 position = child->localPosition();
    // Mirroring moves a child by +3.5 and -0.4, and undoing it by the opposite, which brings it
    // back to its x and y.
    child->SetLocalPosition({position.x - scaleX * kMirroredShift.x, position.y - scaleX * kMirroredShift.y, 0});
  }
  SetScaleX(*quickFightButton, scaleX);
}

}  // namespace fk
