#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animation_clip.h"

namespace fk {

// The number that stands for a state's name. It is never 0.
int AnimatorStateHash(std::string_view name);

// The named states of an `Animator`, each with its clip; the first is the default. A controller is a value: to give
// one animator clips of its own, copy the controller and override them.
class AnimatorController {
 public:
  struct State {
    std::string name;
    int hash = 0;
    // Null for a state that moves nothing and lasts a second.
    ClipPtr clip;
    // The state that follows when the clip has played through; empty to stay.
    std::string next;
  };

  // Adds a state with the name of its clip.
  AnimatorController& Add(AnimationClip clip, std::string next = {});
  // Adds a state whose clip is to come from an override.
  AnimatorController& AddEmpty(std::string name, std::string next = {});

  // Null for an unknown state.
  ClipPtr ClipOf(std::string_view state) const;
  // Has the state play another clip. An unknown state and a null clip change nothing.
  void Override(std::string_view state, ClipPtr clip);

  const std::vector<State>& states() const { return states_; }
  // The index in `states`.
  std::optional<size_t> Find(int hash) const;

 private:
  std::vector<State> states_;
};

// Every packaged clip in a folder. Controllers and single clips come from `Resources::Load`.
std::vector<ClipPtr> LoadAnimationClips(std::string_view folder);

}  // namespace fk
