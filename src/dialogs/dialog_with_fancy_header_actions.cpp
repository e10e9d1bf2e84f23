/*
 * Fills in the banner frame and sets its moving parts going. FormatHeader lays out the content
 * box, then uses the parameters to pick the banner, the outline material, the decoration, the rays
 * and the wings. Each moving part grows from nothing, and when that tween completes, wings and
 * arrows pass to an endless idle motion, while the rays stay still.
 */
#include "dialogs/dialog_with_fancy_header_actions.h"

#include "engine/log.h"
#include "engine/scene_object.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

using qrvPlugin::Helpers::GetParameter;

constexpr std::string_view kTopBoxNames[] = {"Green", "Blue", "Yellow"};
constexpr std::string_view kDecorationNames[] = {"Star", "Rhombus", "UpArrow"};

constexpr float kNoRaysBelow = -0.0001f;
constexpr float kWingDelay = 0.25f;
constexpr float kWingSwingDegrees = 7;
// The sign of a part's x scale.
constexpr float kLeftSide = 1;
// A negative x scale mirrors the left-side drawing. Angles and sideways offsets are multiplied by
// the same sign, so both sides move symmetrically.
constexpr float kRightSide = -1;

// Ends whatever the part was doing, and grows it from nothing.
Tween GrowIn(SceneObject& part, float side, float seconds) {
  Tween::DestroyAllOf(part);
  part.SetLocalScale({0, 0, 1});
  part.SetActive(true);
  return Tween::Of(part, seconds).Scale({side, 1, 1}).WithEase(Ease::SineOut).RealTime();
}

Tween Idle(SceneObject& part, float swingSeconds) {
  return Tween::Of(part, swingSeconds).PingPong(Tween::kForever).WithEase(Ease::SineInOut).RealTime();
}

// Sets the angle itself, because read back from the object it would wrap, and the part would take the long way round.
void Turn(const Tween& tween, SceneObject& part, float from, float to) {
  part.SetLocalEulerAngles({0, 0, from});
  tween.Float([from] { return from; }, [&part](float angle) { part.SetLocalEulerAngles({0, 0, angle}); }, to);
}

void Flap(SceneObject& wing, float side, float foldedDegrees, float growSeconds, float swingSeconds) {
  // The swing starts at 0, where the unfolding ends, so there is no jump. A right wing folded by
  // 90 turns from -90 to 0, then swings between 0 and -7.
  const Action idle(&wing, [=, &wing] { Turn(Idle(wing, swingSeconds), wing, 0, kWingSwingDegrees * side); });
  Turn(GrowIn(wing, side, growSeconds).Delay(kWingDelay).OnComplete(idle), wing, foldedDegrees * side, 0);
}

// The angle and the nudge are those of the left side.
void Point(SceneObject& arrow, float side, float degrees, Vec2 nudge) {
  // Moves relative to where the arrow stands. On the right, a nudge of (0.18, -0.18) becomes
  // (-0.18, -0.18): only x is mirrored.
  const Action idle(&arrow,
                    [=, &arrow] { Idle(arrow, 0.3f).LocalPosition({nudge.x * side, nudge.y, 0}, TweenMode::By); });
  Turn(GrowIn(arrow, side, 0.2f).OnComplete(idle), arrow, 0, degrees * side);
}

}  // namespace

void DialogWithFancyHeaderActions::FormatHeader(float dialogWidth, float, const Parameters& headerParameters) {
  FormatContentBox(dialogWidth);

  const auto topBoxType = GetParameter<TopBoxType>(headerParameters, "topBoxType");
  topBox.at(static_cast<size_t>(topBoxType))->SetActive(true);
  headerTextOutline->SetMaterial(headerTextOutlineMaterial.at(static_cast<size_t>(topBoxType)));
  headerText->SetText(GetParameter<std::string>(headerParameters, "headerText"));
  headerTextOutline->SetText(headerText->text());
  ShowDecoration(topBoxType, GetParameter<DecorationType>(headerParameters, "decorationType"));

  const float raysDelay = GetParameter<float>(headerParameters, "showRaysInSeconds");
  // The threshold lies just under zero, so a tiny negative rounding error still counts as zero and
  // is clamped to no delay, while -1 leaves the rays out.
  if (raysDelay > kNoRaysBelow) GrowIn(*backgroundRays, kLeftSide, 0.3f).Delay(std::max(raysDelay, 0.0f));
  ShowWings(GetParameter<WingsType>(headerParameters, "wingsType"));
}

void DialogWithFancyHeaderActions::ShowDecoration(TopBoxType topBoxType, DecorationType decorationType) {
  // Must come before the casts: None is -1, and as an unsigned index it would wrap, so that with
  // Blue (1) the sum would be 0, the green star.
  if (decorationType == DecorationType::None) return;
  const auto color = static_cast<size_t>(topBoxType);
  const auto group = static_cast<size_t>(decorationType);
  // Rhombus (3) with Yellow (2) gives entry 5. An empty entry only logs a warning, and the banner
  // shows undecorated.
  if (const Ref<SceneObject>& picture = decoration.at(group + color)) return picture->SetActive(true);
  LogWarning("Invalid combination of fancy dialog top box and decoration ({} and {})", kTopBoxNames[color],
             kDecorationNames[group / std::size(kTopBoxNames)]);
}

void DialogWithFancyHeaderActions::ShowWings(WingsType wingsType) {
  switch (wingsType) {
    case WingsType::Wings:
      Flap(*headerVictoryWingLeft, kLeftSide, 90, 0.3f, 0.3f);
      Flap(*headerVictoryWingRight, kRightSide, 90, 0.3f, 0.3f);
      break;
    case WingsType::DownBoxes:
      Flap(*headerDefeatWingLeft, kLeftSide, 0, 0.2f, 0.8f);
      Flap(*headerDefeatWingRight, kRightSide, 0, 0.2f, 0.8f);
      break;
    case WingsType::Arrows:
      Point(*headerLevelupUpLeftArrow, kLeftSide, -45, {0.18f, -0.18f});
      Point(*headerLevelupDownLeftArrow, kLeftSide, -15, {-0.23f, 0.11f});
      Point(*headerLevelupUpRightArrow, kRightSide, -45, {0.18f, -0.18f});
      Point(*headerLevelupDownRightArrow, kRightSide, -15, {-0.23f, 0.11f});
      break;
  }
}

}  // namespace fk
