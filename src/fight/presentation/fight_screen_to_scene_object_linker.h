#pragma once

#include "engine/scene_object.h"

namespace fk {

class Fight3DActions;
class FightCamerasController;
class GeneralUIActions;
class UserActionSelectActions;

// The registry through which the parts of the fight scene find one another. It shares its object with FightManager.
class FightScreenToSceneObjectLinker : public Component {
 public:
  Ref<SceneObject> screenUserActionSelect;
  Ref<SceneObject> screenGeneralUI;
  Ref<SceneObject> fight3D;

  // Empty while the fight scene is not loaded.
  static Ref<FightScreenToSceneObjectLinker> instance();

  // The components of the three roots.
  UserActionSelectActions& actionBar() const;
  GeneralUIActions& hud() const;
  Fight3DActions& stage() const;
  FightCamerasController& cameras() const;

  void OnCreate() override;
  void OnRemove() override;
};

}  // namespace fk
