#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/delegate.h"
#include "engine/math.h"
#include "engine/singleton.h"
#include "tutorial/tutorial_states.h"
#include "ui/fwd.h"

namespace fk {

class SceneObject;

enum class PointerAxis { Up, UpRight, Right, DownRight, Down, DownLeft, Left, UpLeft };

// The steps of a chapter: the bits of TutorialManager::tutorialStep.
enum class TutorialStates_Fight1 : std::uint64_t {
  LuckRoll = 1,
  Ability = 2,
  PowerBar = 4,
  AllAbilities1 = 8,
  AllAbilities2 = 16,
  LevelUp = 32
};
enum class TutorialStates_Fight2 : std::uint64_t { OpenCookieBox = 1, UseCookie = 2, OvertimeEffects = 4, Coins = 8 };
enum class TutorialStates_Crafting : std::uint64_t { Crafting = 1, CookiesTab = 2, CraftCookie = 4 };
enum class TutorialStates_HealthRestore : std::uint64_t { ClickOnHPBar = 1, SelectDrink = 2 };

// Shows the tutorial's hints.
// TODO: the hints themselves, and the other chapters.
class TutorialManager : public Object {
 public:
  struct Hint {
    Vec3 windowBoundScale{1, 1, 1};
    PointerAxis pointerAxis = PointerAxis::Up;
    float pointerOffset = 0;
    // Translated already.
    std::string infoText{};
    float textOffset = 0;
    bool pause = false;
    Delegate<void(SceneObject*)> callbackAfterClick{};
    bool waitForNoDialogs = false;
    float popupAppearDelay = 0;
  };

  static TutorialManager& instance() { return Singleton<TutorialManager>(); }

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

  void ShowTutorialForButtons(const std::vector<Ref<TouchableSceneObject>>& /*buttons*/, const Hint& /*hint*/) {}
  // Without a centre, the offset is a place in the world.
  void ShowTutorialForArea(SceneObject* /*areaCenter*/, Vec3 /*areaCenterOffset*/, Vec3 /*areaSize*/,
                           const Hint& /*hint*/) {}

  // TODO: also while a hint is shown.
  bool active() const { return tutorialStep != 0; }
  // Marks it as done, here and on the backend.
  void CompleteChapter(TutorialStates chapter);

  // The steps done in the running chapter.
  std::int64_t tutorialStep = 0;
};

}  // namespace fk
