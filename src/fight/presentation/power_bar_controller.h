#pragma once

#include "engine/component.h"
#include "engine/delegate.h"
#include "engine/template.h"

namespace fk {

class Animator;
class Renderer;

// The timing game behind every cast: a pointer sweeps to and fro, and the nearer to the sweet spot it is stopped, the
// stronger the cast. Left alone, it stops itself at the weakest power.
class PowerBarController : public Component {
 public:
  // For StopPointer.
  static constexpr float kReadPointer = -1;

  using StrengthChosen = Delegate<void(int abilityId, float power)>;

  // The visual, whose animator has the states "in" and "out".
  Ref<SceneObject> powerBar;
  // Its animator has the state "cycle": there and back.
  Ref<SceneObject> powerBarPointer;
  // Its texture has the sweet spot in the middle of v.
  Ref<Renderer> powerBarInsideRenderer;
  int timesToPlayPowerbarAnimation = 3;
  // The labels start from the first, and fly along the right axis of the second.
  Ref<SceneObject> powerBarPointerTranslated;
  Ref<SceneObject> powerBarPointerRotated;
  Template perfectText;
  Template goodText;
  Template weakText;

  // How far the sweet spot lies from the middle this time, as a share of the bar.
  float powerBarOffset = 0;

  // Shows the bar with a new sweet spot, and holds the pointer at its start.
  void Show();
  // The delegate is told only when the bar stops itself.
  void StartPointer(StrengthChosen currAbilityChosenDelegate, int currChosenAbilityId);
  // Takes a value from 0 to 1, or kReadPointer, floats its label, and gives the power from -1 to 1.
  float StopPointer(float neededPowerValue);
  void Hide(float delay);

  // From 0 to 1, for a place on the bar from 0 to 1.
  static float CalculatePowerValue(float zeroToOneValue, float offset);

  // For the tutorial: lets the pointer pass the sweet spot once, rests it there the next time and reports true. Reports
  // false when the bar's object is inactive or gone. It may run on any component.
  Routine WaitForPerfectValue(Delegate<void(bool)> callback) { return WaitForPerfectValue(this, std::move(callback)); }

  void OnLateFrame() override;

 private:
  static Routine WaitForPerfectValue(Ref<PowerBarController> bar, Delegate<void(bool)> callback);
  Routine DisablePowerBarDelayed(float delay);
  Animator& pointer() const;
  float ValueAtPointer() const;
  void ShowLabel(float value) const;

  int chosenAbilityId_ = -1;
  StrengthChosen abilityStrengthChosenDelegate_;
  bool waitForAnimationToPlayAndDisable_ = false;
};

// The word that pops out of the stopped pointer, drifts along its own right axis, and destroys itself.
class PowerBarAccuracyTextController : public Component {
 public:
  void ShowText();

 private:
  void TextFinishedTweening();

  int tweensFinished_ = 0;
};

}  // namespace fk
