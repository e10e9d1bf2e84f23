#pragma once

#include <optional>
#include <vector>

#include "engine/animation/animator.h"
#include "engine/render/particle_system.h"
#include "ui/touchable.h"

namespace fk {

// Shows one monster's model, and its companion's. A drag turns it; a tap makes it perform and, on the main screen,
// talk.
class Monster3DScreenActions : public Component {
 public:
  Ref<SceneObject> monsterHolder;
  Ref<SceneObject> companionHolder;
  Ref<ParticleSystem> dustParticlesInFront;
  Ref<ParticleSystem> dustParticlesBehind;

  // -1 for no companion. The monster that is there already stays as it is, with its companion.
  void ShowMonster(int monsterId, int companionId);
  // Before the viewer is hidden, so that the next screen goes on where this one stopped.
  void SaveAnimationTime();
  void PlaySelfAnimation();
  void DestroyMonster();
  void DestroyCompanion() { companion_.Destroy(); }

  // -1 and null when there is none.
  int currentMonsterId() const { return currentMonsterId_; }
  SceneObject* currentMonsterVisual() const { return monster_.visual; }

  void OnRotatorTouchDown(ITouchable* sender, TouchAndMouse touch);
  void OnRotatorTouchMove(ITouchable* sender, TouchAndMouse touch);
  void OnRotatorTouchUp(ITouchable* sender, TouchAndMouse touch);

 private:
  // For a screen that does not tell its own.
  static constexpr float kDefaultDpi = 90;

  struct Figure {
    Ref<SceneObject> visual;
    Ref<Animator> animator;
    std::optional<AnimatorStateInfo> savedState;

    void Place(SceneObject& model, SceneObject& holder);
    void Save();
    void Restore() const;
    void Destroy();
  };

  void Speak() const;

  int currentMonsterId_ = -1;
  Figure monster_;
  Figure companion_;
  std::vector<Particle> dustParticlesInFrontCached_;
  std::vector<Particle> dustParticlesBehindCached_;

  // Pixels and unscaled seconds.
  float rotatorPrevPosX_ = 0;
  float rotatorTouchDownTime_ = 0;
  float rotatorTotalDeltaX_ = 0;
  float dpi_ = kDefaultDpi;
};

}  // namespace fk
