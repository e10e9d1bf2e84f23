#pragma once

#include "engine/scene_object.h"

namespace fk {

// The registry of the menu scene's root objects, through which screens reach one another.
class MenuScreenToSceneObjectLinker : public Component {
 public:
  // Empty while the menu scene is not loaded, which is throughout a fight.
  static Ref<MenuScreenToSceneObjectLinker> instance();

  void OnCreate() override;
  void OnRemove() override;

  Ref<SceneObject> screenTopRow;
  Ref<SceneObject> screenTopCurrency;
  Ref<SceneObject> screenUserMonsterSelector;
  Ref<SceneObject> screenBackground;
  Ref<SceneObject> screenMain;
  Ref<SceneObject> screenTitle;
  Ref<SceneObject> screenChallenges;
  Ref<SceneObject> screenVadaruzuziva;
  Ref<SceneObject> screenCrafting;
  Ref<SceneObject> screenInventory;
  Ref<SceneObject> screenScanner;
  Ref<SceneObject> screenCamera;
  Ref<SceneObject> screenTutorialSelectMonster;
  Ref<SceneObject> screenFightTypeSelect;
  Ref<SceneObject> screenMonster3D;
  Ref<SceneObject> screenManageMonster;
  Ref<SceneObject> screenMonsterNameAndHP;
  Ref<SceneObject> screenManageMonsterAbilities;
  Ref<SceneObject> screenAccountInfo;
  Ref<SceneObject> screenAR;
  // The slot under which the holiday overlay lives.
  Ref<SceneObject> screenHolidayOverlay;
};

}  // namespace fk
