#pragma once

#include "engine/component.h"
#include "ui/fwd.h"

namespace fk {

class ActiveEffectsController;
class CoinDropController;
class IPlayer;
class SpriteRenderer;
class TextMesh;

// The fight's HUD: name, health, type and running effects of the local fighter (1, on the left) and of the opponent (2,
// on the right), and the coin layer. It is inactive until it is filled.
class GeneralUIActions : public Component {
 public:
  static constexpr float healthBarWidthWhenMax = 6.8125f;
  static constexpr float maxDisplayNameWidth = 4.04f;

  // Names and health texts have their origin at their left end, and so have the bars.
  Ref<TextMesh> player1_NameTextMesh;
  Ref<Text2D> player1_HealthText;
  Ref<Text2D> player1_HealthText_shadow;
  Ref<SceneObject> player1_HealthProgressBar;
  Ref<ActiveEffectsController> player1_ActiveEffects;
  Ref<SpriteRenderer> player1_MonsterTypeIconBackground;
  Ref<SpriteRenderer> player1_MonsterTypeIcon;

  Ref<TextMesh> player2_NameTextMesh;
  Ref<Text2D> player2_HealthText;
  Ref<Text2D> player2_HealthText_shadow;
  Ref<SceneObject> player2_HealthProgressBar;
  Ref<ActiveEffectsController> player2_ActiveEffects;
  Ref<SpriteRenderer> player2_MonsterTypeIconBackground;
  Ref<SpriteRenderer> player2_MonsterTypeIcon;

  Ref<CoinDropController> coinDropController;

  void InitializeScreen(IPlayer& player1, IPlayer& player2);

  // Both bars shrink towards the middle of the screen.
  void SetPlayer1Health(float current, float max);
  void SetPlayer2Health(float current, float max);
};

}  // namespace fk
