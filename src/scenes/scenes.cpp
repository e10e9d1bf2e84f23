/*
 * Registers the builders of the menu and fight scenes first, then the models and the templates of
 * eight areas, so that the engine can find them by name.
 */
#include "scenes/scenes.h"

#include "core/scene_names.h"
#include "engine/scene.h"
#include "scenes/fight/fight_scene.h"
#include "scenes/menu_scene.h"
#include "scenes/models/models.h"

namespace fk {

void RegisterScenes() {
  Scenes::Register(kMenuScene, BuildMenuScene);
  Scenes::Register(kFightScene, BuildFightScene);

  RegisterModels();
  RegisterShellTemplates();
  RegisterDialogTemplates();
  RegisterTutorialTemplates();
  RegisterExplorationTemplates();
  RegisterFightTemplates();
  RegisterScreenTemplates();
  RegisterStoreTemplates();
  RegisterSocialTemplates();
}

}  // namespace fk
