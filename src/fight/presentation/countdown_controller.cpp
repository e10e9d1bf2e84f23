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
// Narrow enough to stand beside the wheel at 16:9, over the opponent, where the usual card finds no room that leaves
// both the question and the action bar uncovered.
constexpr Vec2 kCardBesideTheWheel{4.4f, 3.6f};

void ShowLuckRollTutorial() {
  using FightHints::Fight1;
  if (!FightHints::IsDue(Fight1::LuckRoll)) return;
  // The interface's camera looks at the middle of the screen, and follows it when the screen changes its shape.
  Camera& camera = *Ref(InputManager::instance().cameraForInputDepth());
  TutorialManager::instance().ShowTutorialForArea(
      &camera.object(), kWheelOffset, kWheelSize,
      // The arrow stands below the wheel, between the two luck totals. The card goes towards the right corner, as far
      // as it can without covering the question above or a button of the action bar.
      {.pointerAxis = PointerAxis::Down,
       .pointerOffset = 0.875f,
       .infoText = Translate("TUTORIAL_FIGHT1_LUCK_ROLL"),
       .textOffset = kToTheCorner,
       .textAxis = PointerAxis::DownRight,
       .cardSize = kCardBesideTheWheel,
       .neighbours = {"WhoStarts/Question", "Ability*Button", "Info*Button", "CookieBoxButton", "CookieBoxInfoButton",
                      "SkipTurnButton"},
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
