// "Ready?", the luck wheel and "Fight!".
#include "engine/animation/animator.h"
#include "engine/render/sprite_renderer.h"
#include "fight/presentation/countdown_controller.h"
#include "fight/presentation/decorations.h"
#include "fight/presentation/luck_roll_controller.h"
#include "scenes/builders.h"
#include "scenes/fight/fight_parts.h"

namespace fk {
namespace {

// The countdown's spot is nearer to the camera than the fighters are.
constexpr float kNearness = 0.8f;
// Keep the wheel's rim and the luck totals clear of the question above and of the action bar below, at 16:9 and wider.
constexpr float kWheelLift = 0.25f;
constexpr float kWheelScale = 0.92f;

// Hidden at first. When shown it slams in, holds, and is gone after that long.
Widget Flash(SceneObject& parent, std::string name, float seconds, float startScale) {
  const float edge = 0.2f / seconds;
  const Widget flash = Group(parent, std::move(name)).Hidden();
  flash->Add<Animator>().SetController(AnimatorController().Add(
      AnimationClip("flash", seconds)
          .Scale("",
                 {{0, startScale}, {edge, 1, Ease::BackOut}, {1 - edge, 1.06f, Ease::Linear}, {1, 0, Ease::BackIn}})));
  return flash;
}

void Rays(SceneObject& parent, float size, Color color) {
  Picture(parent, "Rays", "Fight/Countdown/rays", size).Tint(color)->Add<VictoryRayAnimator>().rotationSpeed = 40;
}

void Shout(SceneObject& parent, std::string_view textId, Color color, float size) {
  Label(parent, "Word", theme::kTitle.Sized(size).Colored(color), {9, 3})
      .At(0, 0.7f)
      .Rotate(4)
      .OneLine()
      .Caption(textId);
}

Widget LuckTotal(SceneObject& wheel, std::string name, float side, Color color) {
  const Widget badge = Picture(wheel, std::move(name), "Fight/Hud/badge", 1.15f).At(side * 1.8f, -1.6f).Tint(color);
  Picture(badge, "Clover", "Icons/luck", 0.62f).At(side * 0.36f, 0.46f);
  return Label(badge, "Total", theme::kHeading, {0.9f, 0.7f}).OneLine();
}

// At angle 0 the arrow points up, and the opponent's sector starts at the top.
LuckRollController& Wheel(SceneObject& parent) {
  // The wheel's own scale is its pop.
  const Widget holder = Group(parent, "WheelHolder").At(0, kWheelLift).Scale(kWheelScale);
  const Widget wheel = Group(holder, "LuckWheel").Scale(0);
  auto& roll = wheel->Add<LuckRollController>();
  constexpr Color kMine = Color::Hex(0x6fd63f), kTheirs = Color::Hex(0xff5d5d);
  Picture(wheel, "Player1Zone", "Fight/Countdown/disc").Tint(kMine);
  const Widget zone = Picture(wheel, "Player2Zone", "Fight/Countdown/disc").Tint(kTheirs).Into(roll.player2LuckZone);
  zone.As<SpriteRenderer>().SetMaterial(MakeMaterial(Shader::RadialCut));
  Picture(wheel, "Rim", "Fight/Countdown/rim");
  roll.spinArrow = Picture(wheel, "Arrow", "Fight/Countdown/arrow");
  roll.player1Luck = LuckTotal(wheel, "Player1Luck", -1, kMine);
  roll.player2Luck = LuckTotal(wheel, "Player2Luck", 1, kTheirs);
  return roll;
}

}  // namespace

void BuildCountdown(SceneObject& countdown) {
  auto& controller = countdown.Add<CountdownController>();
  // The wheel has come to rest when the tutorial stops it, half-way to the last effect.
  controller.firstEffectDelay = 0.5f;
  controller.thirdEffectDelay = 1;
  controller.secondEffectDelay = 2.4f;
  controller.lifetime = 4.8f;

  SceneObject& board = Billboard(countdown, kNearness / kStageMagnification);
  controller.firstEffect = Flash(board, "Ready", 1, 0);
  Shout(*controller.firstEffect, "COUNTDOWN_READY", kWhite, 1.4f);

  controller.thirdEffect = Flash(board, "WhoStarts", 2.1f, 0);
  Rays(*controller.thirdEffect, 7, kWhite.WithAlpha(0.55f));
  Label(*controller.thirdEffect, "Question", theme::kTitle, {7, 1})
      .At(0, 2.72f)
      .OneLine()
      .Caption("COUNTDOWN_WHO_STARTS");
  controller.luckRollController = Wheel(board);

  controller.secondEffect = Flash(board, "Go", 0.88f, 2.6f);
  Picture(*controller.secondEffect, "Burst", "Fight/Countdown/burst").At(0, 0.7f);
  Shout(*controller.secondEffect, "COUNTDOWN_FIGHT", theme::kGold, 1.5f);
  MoveToStage(countdown);
}

}  // namespace fk
