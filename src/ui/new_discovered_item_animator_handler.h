#pragma once

#include <string_view>

#include "engine/component.h"
#include "engine/template.h"
#include "engine/tween.h"

namespace fk {

class Animator;
class SpriteRenderer;

// The "new" badge. Half a second after it is first shown it pops up with a sound, a flash and sparkles; after that it
// is simply there.
class NewDiscoveredItemAnimatorHandler : public Component {
 public:
  static constexpr std::string_view kParticlesPath = "NewDiscoveredItemParticles";

  // With the states "Start", "Idle" and "Animate".
  Ref<Animator> animator;
  // Where the sparkles appear.
  Ref<SceneObject> mainButton;
  Ref<SpriteRenderer> flashOverlay;

  // Hiding it this way makes the next showing a first one again.
  void SetActiveAndRestoreInitialState(bool activate);
  static Routine Delay(float time, Action callback);
  void StopRunningRoutine();

  void OnCreate() override;
  void OnShow() override;
  void OnHide() override;
  void OnRemove() override;

 private:
  void ShowFirstTime();
  void RewindFlash();

  bool isFirstTime_ = true;
  Template particlesTemplate_;
  Ref<SceneObject> particlesObj_;
  RoutineHandle runningRoutine_;
  Tween chain_;
};

}  // namespace fk
