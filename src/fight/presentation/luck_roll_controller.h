#pragma once

#include "engine/component.h"
#include "engine/math.h"
#include "engine/tween.h"
#include "ui/fwd.h"

namespace fk {

// The wheel that shows who starts. It decides nothing: the arrow is sent to a stop value that agrees with a decision
// already made. Areas and stop values are shares of a turn, and a stop value up to fighter 1's area lies in its sector.
class LuckRollController : public Component {
 public:
  // The sector shown for no chance at all, how far the arrow keeps from a boundary, and the least sector otherwise.
  static constexpr float absoluteZeroProbability = 0.015f;
  static constexpr float minimumBoundaryValue = 0.0175f;
  static constexpr float minimumPlayerProbability = 2 * minimumBoundaryValue;

  Ref<Text2D> player1Luck;
  Ref<Text2D> player2Luck;
  // Its renderer shows the share "_CutoutVal", clockwise from the zone's own angle.
  Ref<SceneObject> player2LuckZone;
  Ref<SceneObject> spinArrow;
  // Degrees that the arrow has spun.
  float rotationFloat = 0;

  // Pops the wheel in, spins the arrow, and pops it out again after 2.1 s.
  void Init(int luck1, int luck2, int whoStarts, float player1Area, float rotationEndValue);

  // Adjustments that keep both sectors visible and the arrow clearly in one. Each tells whether it applied.
  static bool RecalculateVisualsForExtraBigDifference(float player1Area, float rotationEndValue, int whoStarts,
                                                      float& newPlayer1Area, float& newRotationEndValue);
  static bool RecalculateVisualsForAbsoluteZero(float player1Area, float rotationEndValue, float& newPlayer1Area,
                                                float& newRotationEndValue);
  static bool RecalculateVisualsForExtremums(float player1Area, float rotationEndValue, float& newRotationEndValue);

  void OnFrame() override;
  void OnRemove() override;

 private:
  void Pop();
  void Spin(float player1Area, float rotationEndValue);

  Tween tweenChain_;
  Tween spinTweenChain_;
  Quat startingArrowPosition_;
};

}  // namespace fk
