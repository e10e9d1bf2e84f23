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

// Where the wheel is seen, from the middle of the screen. The window ends just under the rim: any lower and at 16:9 it
// would open onto the top of the action bar and its info buttons.
constexpr Vec3 kWheelOffset{0.05f, -0.125f, 0};
constexpr Vec3 kWheelSize{5, 4.45f, 0};
// Further than any screen reaches, so that the card keeps to the corner.
constexpr float kToTheCorner = 12;

void ShowLuckRollTutorial() {
  using FightHints::Fight1;
  if (!FightHints::IsDue(Fight1::LuckRoll)) return;
  const Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  const Vec3 middle = camera.ScreenToWorldPoint(Vec2(camera.pixelWidth() / 2, camera.pixelHeight() / 2));
  TutorialManager::instance().ShowTutorialForArea(
      nullptr, middle + kWheelOffset, kWheelSize,
      // The arrow stands below the wheel, between the two luck totals. The card goes down into the right corner, as far
      // as the screen lets it: nowhere else does it cover neither the totals nor the question above, and there it
      // hides the right half of the action bar, info buttons and all, rather than leave one of them peeking out.
      {.pointerAxis = PointerAxis::Down,
       .pointerOffset = 0.875f,
       .infoText = Translate("TUTORIAL_FIGHT1_LUCK_ROLL"),
       .textOffset = kToTheCorner,
       .textAxis = PointerAxis::DownRight,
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
