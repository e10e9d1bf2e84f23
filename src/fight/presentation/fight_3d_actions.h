#pragma once

#include <string_view>

#include "engine/scene_object.h"
#include "ui/audio_player.h"

namespace fk {

struct FighterVisual;

// The stage: the background, and the spots on which the fighters and their effects stand.
class Fight3DActions : public Component {
 public:
  static constexpr std::string_view kCameraTag = "Fight_3D_Camera";

  Ref<SceneObject> background;
  Ref<AudioPlayer> audioPlayer;
  Ref<SceneObject> main3DCamera;
  Ref<SceneObject> playerSpot;
  Ref<SceneObject> playerCompanionSpot;
  Ref<SceneObject> enemySpot;
  Ref<SceneObject> enemyCompanionSpot;
  Ref<SceneObject> playerNumberEffectSpot;
  Ref<SceneObject> enemyNumberEffectSpot;
  // Where that side's strikes land, and so beside the other fighter.
  Ref<SceneObject> playerMeleeEffectSpot;
  Ref<SceneObject> enemyMeleeEffectSpot;
  Ref<SceneObject> countdownSpot;

  // Shows the stage with a random background, and hides it again.
  void Fight3DOnEnter();
  void Fight3DOnExit();

  // Stands the fighter's model on its spot, and moves the spot's hit shape onto the model.
  static void InitializeMonsterVisuals(FighterVisual& player, SceneObject& monsterSpot, SceneObject& numberEffectSpot,
                                       SceneObject& meleeEffectSpot);
  // Lets the companion grow in. An id of -1 is none.
  static Routine InitializeCompanionVisuals(int companionId, Ref<SceneObject> companionSpot);

  // Through the player of the loaded stage; silent when there is none.
  static void PlaySound(std::string_view name);

 private:
  Routine ActivateBackgroundDelayed();

  Ref<SceneObject> currBackgroundObject_;
};

}  // namespace fk
