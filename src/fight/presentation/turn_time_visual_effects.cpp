/*
 * Writes the share of the turn already spent to the dial's material each frame: 5 s into a turn of
 * 20 s gives 0.25.
 */
#include "fight/presentation/turn_time_visual_effects.h"

#include "engine/clock.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "fight/player_local.h"

namespace fk {

void TurnTimeVisualEffects::Initialize(const std::shared_ptr<IPlayer>& player) {
  player_ = std::dynamic_pointer_cast<PlayerLocal>(player);
  if (player_.expired()) {
    object().SetActive(false);
  } else {
    material_ = Ref(timerVisual->Get<Renderer>())->material();
  }
}

void TurnTimeVisualEffects::SetTimeVisual() {
  const std::shared_ptr<PlayerLocal> player = player_.lock();
  // The weak pointer does not keep the player alive, so updates stop once its owners have dropped
  // it.
  if (!player || !material_ || !timerVisual->activeInHierarchy()) return;
  material_->SetFloat("_CutoutVal", (Time::game() - player->turnStartTime) / player->oneTurnTime);
}

}  // namespace fk
