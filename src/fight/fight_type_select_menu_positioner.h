#pragma once

#include <vector>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class UIAppearTweener;

// Shows and arranges the buttons of the fight-type screen by the kinds of fight that the build offers.
class FightTypeSelectMenuPositioner : public Component {
 public:
  FightTypeSelectMenuPositioner();

  // Those of the build, unless they are changed while the screen is hidden.
  bool supportsAR;
  bool supportsNetwork;

  Ref<SceneObject> seekClickButton;
  Ref<SceneObject> quickFightButton;
  Ref<SceneObject> networkFightButton;
  Ref<UIAppearTweener> seekUIAppearTweener;
  Ref<UIAppearTweener> quickFightUIAppearTweener;
  Ref<UIAppearTweener> networkFightUIAppearTweener;

  // The first entry of each is the place of that slot.
  std::vector<Vec2> itemPosition1of3;
  std::vector<Vec2> itemPosition2of3;
  std::vector<Vec2> itemPosition3of3;
  std::vector<Vec2> itemPosition1of2;
  std::vector<Vec2> itemPosition2of2;
  // Where the button of each slot slides in from.
  std::vector<Vec3> UIAppearTweenerPositionsFor3Items;
  std::vector<Vec3> UIAppearTweenerPositionsFor2Items;

  void OnShow() override;
  void OnHide() override;

 private:
  // The quick-fight button faces the other way when it takes the first slot.
  void MirrorQuickFightButton(bool mirrored);
};

}  // namespace fk
