#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/routine.h"
#include "engine/singleton.h"
#include "tutorial/tutorial_hint.h"
#include "tutorial/tutorial_states.h"
#include "ui/fwd.h"
#include "ui/touchable.h"

namespace fk {

class PowerBarController;
class TutorialPopup;

// Keeps the tutorial's progress and its popups. Nothing runs the tutorial from one place: each screen asks whether its
// step is next and, if so, has a hint shown. Chapters are saved with the player; steps last until the game quits.
class TutorialManager : public Object {
 public:
  using Hint = TutorialHint;

  static TutorialManager& instance() { return Singleton<TutorialManager>(); }

  // The steps done in the running chapter, whichever that is.
  std::int64_t tutorialStep = 0;

  // Whether that chapter or step is the one to show now: it is not done, and the one before it is.
  template <class T>
  static bool NextState(std::int64_t currentStateFlags, T state) {
    const auto flags = static_cast<std::uint64_t>(currentStateFlags);
    const auto bit = static_cast<std::uint64_t>(state);
    return !(flags & bit) && (bit == 1 || (flags & bit >> 1));
  }

  template <class T>
  void MarkStep(T step) {
    tutorialStep |= static_cast<std::int64_t>(step);
  }
  // Marks it as done, here and on the backend.
  void CompleteChapter(TutorialStates chapter);
  // In the middle of a chapter, or while a hint is shown.
  bool active() const { return tutorialStep != 0 || !shownTutorials_.empty(); }

  // Asks for a quick fight against a starter other than the player's own.
  static void StartFirstFight();

  // Hints. One whose target is gone or hidden closes without its callback.
  void ShowTutorialForButtons(const std::vector<Ref<TouchableSceneObject>>& buttons, const Hint& hint);
  // Without a centre, the offset is a place in the world.
  void ShowTutorialForArea(SceneObject* areaCenter, Vec3 areaCenterOffset, Vec3 areaSize, const Hint& hint);
  // Holds the button back until the pointer rests on the sweet spot.
  void ShowTutorialForPowerBar(PowerBarController& powerBar, TouchableSceneObject& button, std::string infoText,
                               Delegate<void(SceneObject*)> callbackAfterClick);
  void OnPowerBarClick(ITouchable* sender, TouchAndMouse touch);
  void HideTutorial(TutorialPopup& popup);
  // For a popup that leaves the dialog stack, however that came about.
  void Forget(TutorialPopup& popup);

  // Until any popup is hidden.
  void PauseTime();
  // Runs the action once the condition, given the flag, says false.
  static Routine DoActionAfterCondition(bool conditionBool, Delegate<bool(bool)> condition, Action action);

 private:
  void Show(Hint hint, Delegate<void(TutorialPopup&, const Hint&)> isolate);
  TutorialPopup& NewPopup();
  void IsolatePowerBar(PowerBarController& powerBar, const std::string& infoText);
  void ReturnPowerBarButton();

  // Oldest first.
  std::vector<Ref<TutorialPopup>> shownTutorials_;
  // While the power bar's step has taken its button over.
  Ref<TouchableSceneObject> powerBarButton_;
  Ref<TutorialPopup> powerBarPopup_;
  TouchHandler powerBarTouchdown_;
  Delegate<void(SceneObject*)> powerBarAfterClickCallback_;
  bool paused_ = false;
  float prevTimeScale_ = 1;
};

}  // namespace fk
