/*
 * Puts the fight together: one "Fight" object carries the sounds, the registry, the manager, the
 * stage component and the back button handler, and the camera, the three visible roots and the
 * screen blocker are built after it. The registry keeps the roots, while the manager gets direct
 * references to what it drives.
 */
#include "scenes/fight/fight_scene.h"

#include "fight/fight_back_button_handler.h"
#include "fight/fight_manager.h"
#include "fight/presentation/fight_screen_to_scene_object_linker.h"
#include "fight/presentation/scene_fight_stage.h"
#include "fight/presentation/user_action_select_actions.h"
#include "scenes/builders.h"
#include "scenes/dialogs/screen_blocker.h"
#include "scenes/fight/fight_parts.h"
#include "scenes/sounds.h"
#include "ui/audio_player.h"

namespace fk {

void BuildFightScene(SceneObject& scene) {
  SceneObject& fight = scene.AddChild("Fight");
  // Comes before the manager is filled, because the AudioPlayer is fetched from this same object
  // and dereferenced again for the stage.
  AddFightSounds(fight);
  auto& registry = fight.Add<FightScreenToSceneObjectLinker>();
  auto& manager = fight.Add<FightManager>();
  manager.audioPlayer = fight.Get<AudioPlayer>();
  manager.shaderVariantCollection = std::make_shared<ShaderVariantCollection>(
      ShaderVariantCollection{{Shader::Toon, Shader::Sprite, Shader::Text, Shader::DecoratedText, Shader::Sliced,
                               Shader::Cut, Shader::RadialCut, Shader::Additive, Shader::UnlitTransparent}});
  manager.stage = fight.Add<SceneFightStage>();
  auto& backButton = fight.Add<FightBackButtonHandler>();
  backButton.fightManager = manager;

  InterfaceCamera(scene);
  registry.fight3D = BuildFightStage(scene, *manager.audioPlayer);
  registry.screenGeneralUI = BuildFightHud(scene, backButton);
  registry.screenUserActionSelect = BuildActionBar(scene);
  // Asked of the registry only once the action bar's root has been stored there.
  manager.actionBar = registry.actionBar();
  BuildScreenBlocker(scene);
}

}  // namespace fk
