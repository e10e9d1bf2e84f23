/*
 * Shows who won the luck roll: a wheel pops up, split between the fighters, and an arrow spins to
 * the stop. Area and stop are fractions of a turn, and fighter 1 owns the stops from 0 to its
 * area. Init lets the first adjustment that applies make the picture readable, lays out the
 * sectors, then starts the spin and the pop. OnFrame carries the tweened angle over to the arrow.
 */
#include "fight/presentation/luck_roll_controller.h"

#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

constexpr float kZeroSector = LuckRollController::absoluteZeroProbability;
constexpr float kMargin = LuckRollController::minimumBoundaryValue;
constexpr float kLeastSector = LuckRollController::minimumPlayerProbability;

constexpr float kTurn = 360;
constexpr float kPopSeconds = 0.3f;
constexpr float kHoldSeconds = 1.5f;
// The spin starts together with the pop and ends at 1.1 s, while the wheel holds until 1.8 s,
// which leaves 0.7 s to see the result.
constexpr float kSpinSeconds = 1.1f;

// For a stop value that belongs in fighter 2's sector while fighter 1's is drawn larger than it is: moves it out of
// that sliver and its margins, on the nearer side.
float ClearOfPlayer1Sliver(float sliver, float stop) {
  // Stops 0 and 1 are the same point, so the sliver can be left backwards. With a sliver of 0.1
  // and a margin of 0.02, a stop of 0.03 goes to 0.98, 0.07 goes to 0.12, and 0.5 stays.
  if (stop <= sliver / 2 || stop >= 1 - kMargin) return 1 - kMargin;
  return std::max(stop, sliver + kMargin);
}

// The same the other way round.
float ClearOfPlayer2Sliver(float sliver, float stop) {
  // With the same numbers, 0.97 goes to 0.02 and 0.93 goes to 0.88.
  if (stop > 1 - sliver / 2 || stop <= kMargin) return kMargin;
  return std::min(stop, 1 - sliver - kMargin);
}

}  // namespace

bool LuckRollController::RecalculateVisualsForExtraBigDifference(float player1Area, float rotationEndValue,
                                                                 int whoStarts, float& newPlayer1Area,
                                                                 float& newRotationEndValue) {
  // The outputs are set even when the answer is false, as Init passes them on to the next
  // adjustment.
  newPlayer1Area = player1Area;
  newRotationEndValue = rotationEndValue;
  // A share of exactly 0 or 1 is left to RecalculateVisualsForAbsoluteZero.
  if (player1Area == 0 || player1Area == 1) return false;
  if (player1Area <= kLeastSector) {
    newPlayer1Area = kLeastSector;
    // If fighter 1 starts, the arrow goes to the middle of its enlarged sector; otherwise it must
    // be kept out of it.
    newRotationEndValue = whoStarts == 1 ? kLeastSector / 2 : ClearOfPlayer1Sliver(kLeastSector, rotationEndValue);
    return true;
  }
  if (player1Area >= 1 - kLeastSector) {
    newPlayer1Area = 1 - kLeastSector;
    newRotationEndValue = whoStarts == 1 ? ClearOfPlayer2Sliver(kLeastSector, rotationEndValue) : 1 - kLeastSector / 2;
    return true;
  }
  return false;
}

bool LuckRollController::RecalculateVisualsForAbsoluteZero(float player1Area, float rotationEndValue,
                                                           float& newPlayer1Area, float& newRotationEndValue) {
  newPlayer1Area = player1Area;
  newRotationEndValue = rotationEndValue;
  if (player1Area >= 1) {
    // The fighter without a chance still gets a visible sector, but the stop is kept clear of it.
    newPlayer1Area = 1 - kZeroSector;
    newRotationEndValue = ClearOfPlayer2Sliver(kZeroSector, rotationEndValue);
    return true;
  }
  if (player1Area <= 0) {
    newPlayer1Area = kZeroSector;
    newRotationEndValue = ClearOfPlayer1Sliver(kZeroSector, rotationEndValue);
    return true;
  }
  return false;
}

bool LuckRollController::RecalculateVisualsForExtremums(float player1Area, float rotationEndValue,
                                                        float& newRotationEndValue) {
  const float stop = rotationEndValue;
  newRotationEndValue = stop;
  // Moves a stop off a border without changing sides. With a margin of 0.02 and an area of 0.4,
  // 0.39 becomes 0.38 and 0.41 becomes 0.42; a stop right on 0.4 counts as fighter 1's.
  if (stop >= 0 && stop <= kMargin) {
    newRotationEndValue = kMargin;
  } else if (stop >= 1 - kMargin) {
    newRotationEndValue = 1 - kMargin;
  } else if (stop >= player1Area - kMargin && stop <= player1Area) {
    newRotationEndValue = player1Area - kMargin;
  } else if (stop > player1Area && stop <= player1Area + kMargin) {
    newRotationEndValue = player1Area + kMargin;
  } else {
    return false;
  }
  return true;
}

void LuckRollController::Init(int luck1, int luck2, int whoStarts, float player1Area, float rotationEndValue) {
  player1Luck->SetText(std::to_string(luck1));
  player2Luck->SetText(std::to_string(luck2));

  float area = 0;
  float stop = 0;
  if (!RecalculateVisualsForExtraBigDifference(player1Area, rotationEndValue, whoStarts, area, stop) &&
      !RecalculateVisualsForAbsoluteZero(area, stop, area, stop)) {
    RecalculateVisualsForExtremums(area, stop, stop);
  }

  // Fighter 1's sector is centred on 90 degrees, which is its side of the screen.
  player2LuckZone->SetLocalEulerAngles({0, 0, kTurn / 4 - kTurn * area / 2});
  Ref(player2LuckZone->Get<Renderer>())->material()->SetFloat("_CutoutVal", 1 - area);
  // Needs the zone already turned, because Spin reads its angle.
  Spin(area, stop);
  Pop();
}

void LuckRollController::Pop() {
  SceneObject& wheel = object();
  wheel.SetLocalScale(0);
  // Ends a pop still under way, so that two chains do not both scale the wheel.
  tweenChain_.Destroy();
  tweenChain_ = Tween::Chain()
                    .Then(Tween::Of(wheel, kPopSeconds).Scale(Vec3(1)).WithEase(Ease::BackOut))
                    .ThenWait(kHoldSeconds)
                    .Then(Tween::Of(wheel, kPopSeconds).Scale({0, 0, 1}).WithEase(Ease::BackIn));
}

// Clockwise, between two and three turns.
void LuckRollController::Spin(float player1Area, float rotationEndValue) {
  const Vec3 angles = spinArrow->localEulerAngles();
  spinArrow->SetLocalEulerAngles({angles.x, angles.y, 0});
  startingArrowPosition_ = spinArrow->localRotation();

  const float sectorEnd = player2LuckZone->eulerAngles().z + kTurn * player1Area;
  const float toArrow = DeltaAngle(sectorEnd, spinArrow->localEulerAngles().z);
  // Takes the arrow to the sector's end and from there back by the stop's share. For an area of
  // 0.25 on an unrotated wheel the sector ends at 135 degrees; a stop of 0.5 gives -720 - 180 +
  // 135 = -765, which is 45 degrees short of a whole turn.
  float endValue = -2 * kTurn - kTurn * rotationEndValue + (toArrow < 0 ? 0 : kTurn) - toArrow;
  // A whole turn more or less keeps the stopping place: for a stop of 0.1 in that example, -621
  // becomes -981.
  if (std::abs(endValue) > 3 * kTurn) {
    endValue += kTurn;
  } else if (std::abs(endValue) < 2 * kTurn) {
    endValue -= kTurn;
  }

  // The tween starts from this value, so what an earlier spin left must go.
  rotationFloat = 0;
  spinTweenChain_.Destroy();
  // Kept, so that the arrow is also given the last angle.
  spinTweenChain_ =
      Tween::Of(*this, kSpinSeconds)
          .Float([this] { return rotationFloat; }, [this](float angle) { rotationFloat = angle; }, endValue)
          .WithEase(Ease::QuadOut)
          .KeepWhenComplete();
}

void LuckRollController::OnFrame() {
  if (!spinTweenChain_.IsValid()) return;
  // Adds to the stored start, not to the last frame's angle, so no error builds up.
  spinArrow->SetLocalEulerAngles(EulerAngles(startingArrowPosition_) + Vec3(0, 0, rotationFloat));
}

void LuckRollController::OnRemove() {
  tweenChain_.Destroy();
  // The tween's callbacks hold this object's address and must not outlive it.
  spinTweenChain_.Destroy();
}

}  // namespace fk
