#include "fight/presentation/countdown_controller.h"

#include "engine/render/camera.h"
#include "engine/scene.h"
#include "fight/presentation/fight_3d_actions.h"
#include "fight/presentation/fight_hints.h"
#include "fight/presentation/luck_roll_controller.h"
#include "ui/input_manager.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

// Where the wheel is seen, from the middle of the screen.
constexpr Vec3 kWheelOffset{0.05f, -0.4f, 0};
constexpr Vec3 kWheelSize{5, 5, 0};

void ShowLuckRollTutorial() {
  using FightHints::Fight1;
  if (!FightHints::IsDue(Fight1::LuckRoll)) return;
  const Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  const Vec3 middle = camera.ScreenToWorldPoint(Vec2(camera.pixelWidth() / 2, camera.pixelHeight() / 2));
  TutorialManager::instance().ShowTutorialForArea(
      nullptr, middle + kWheelOffset, kWheelSize,
      // Below the wheel, between the two luck totals, where the card covers neither them nor the question above.
      {.pointerAxis = PointerAxis::Down,
       .pointerOffset = 0.6f,
       .infoText = Translate("TUTORIAL_FIGHT1_LUCK_ROLL"),
       .textOffset = 3.45f,
       .pause = true,
       .callbackAfterClick = FightHints::Completing(Fight1::LuckRoll, "LuckRoll"),
       .waitForNoDialogs = true});
}

}  // namespace

void CountdownController::OnFirstFrame() {
  if (const SceneObject* camera = FindWithTag(Fight3DActions::kCameraTag)) object().LookAt(camera->position());
}

void CountdownController::ActivateEffectsBeforeFight(int player1Luck, int player2Luck, int whoStarts,
                                                     float player1LuckChanse, float rotationEndValue) {
  StartRoutine(ActivateEffectsWithDelays(player1Luck, player2Luck, whoStarts, player1LuckChanse, rotationEndValue));
  object().Destroy(lifetime);
}

Routine CountdownController::ActivateEffectsWithDelays(int player1Luck, int player2Luck, int whoStarts,
                                                       float player1LuckChanse, float rotationEndValue) {
  co_await Seconds(firstEffectDelay);
  firstEffect->SetActive(true);
  PlaySound("CountdownFirst");

  co_await Seconds(thirdEffectDelay);
  thirdEffect->SetActive(true);
  luckRollController->Init(player1Luck, player2Luck, whoStarts, player1LuckChanse, rotationEndValue);
  PlaySound("CountdownThird");

  co_await Seconds(secondEffectDelay / 2);
  ShowLuckRollTutorial();

  co_await Seconds(secondEffectDelay / 2);
  secondEffect->SetActive(true);
  PlaySound("CountdownSecond");
}

void CountdownController::PlaySound(std::string_view name) const {
  if (audioPlayer) audioPlayer->PlaySound(name);
}

}  // namespace fk
