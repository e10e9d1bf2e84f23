#include "scenes/fight/fight_scene.h"

#include "engine/render/camera.h"
#include "fight/fight_manager.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "scenes/builders.h"
#include "scenes/dialogs/screen_blocker.h"
#include "scenes/sounds.h"

namespace fk {

// TODO: the stage with its camera, the controls and the back key.
void BuildFightScene(SceneObject& scene) {
  SceneObject& fight = scene.AddChild("Fight");
  auto& registry = fight.Add<FightScreenToSceneObjectLinker>();
  fight.Add<FightManager>();
  AddFightSounds(fight);

  InterfaceCamera(scene).clearColor = theme::kInk;

  registry.fight3D = scene.AddChild("Fight3D");
  registry.fight3D->Add<Fight3DActions>();
  BuildScreenBlocker(scene);
}

}  // namespace fk
