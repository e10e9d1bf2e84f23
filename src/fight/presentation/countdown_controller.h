#pragma once

#include "engine/component.h"
#include "ui/audio_player.h"

namespace fk {

class LuckRollController;

// What plays before the first turn: the first effect, the third with the luck wheel, and last the second.
class CountdownController : public Component {
 public:
  // Seconds from the start until the object is destroyed, whether or not all has played.
  float lifetime = 3;
  // Each delay counts from the effect before.
  float firstEffectDelay = 0.5f;
  Ref<SceneObject> firstEffect;
  float thirdEffectDelay = 2.5f;
  Ref<SceneObject> thirdEffect;
  Ref<LuckRollController> luckRollController;
  float secondEffectDelay = 1.5f;
  Ref<SceneObject> secondEffect;
  // Empty for silence.
  Ref<AudioPlayer> audioPlayer;

  // See LuckRollController::Init.
  void ActivateEffectsBeforeFight(int player1Luck, int player2Luck, int whoStarts, float player1LuckChanse,
                                  float rotationEndValue);

  void OnFirstFrame() override;

 private:
  Routine ActivateEffectsWithDelays(int player1Luck, int player2Luck, int whoStarts, float player1LuckChanse,
                                    float rotationEndValue);
  void PlaySound(std::string_view name) const;
};

}  // namespace fk
