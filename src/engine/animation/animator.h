#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/animation/animator_controller.h"
#include "engine/component.h"

namespace fk {

// Where an animator stands in one state. All is 0 when there is no such state.
struct AnimatorStateInfo {
  int fullPathHash = 0;
  // Of the clip, in seconds, whatever the animator's speed.
  float length = 0;
  // 1 for each time through the clip. It keeps growing, in a loop and in a held last pose.
  float normalizedTime = 0;

  bool IsName(std::string_view name) const { return fullPathHash == AnimatorStateHash(name); }
};

// Plays the clips of a controller on its object and the objects below it, on game time, while it is enabled.
//
// The queries show a request at once, and the pose follows later in the frame. Hiding the object goes back to the
// default state, but a request made while it is hidden holds. A request for an unknown state is ignored.
//
//   bar.Add<Animator>().SetController(AnimatorController().Add(in).Add(out));
class Animator : public Component {
 public:
  // A factor on the passing of time; 0 holds the pose.
  float speed = 1;
  // Runs on unscaled time, and so also while the game is paused.
  bool unscaledTime = false;

  const AnimatorController& controller() const { return controller_; }
  // Starts the controller's default state.
  void SetController(AnimatorController controller);

  // Starts a state from its beginning, unless it is the current one, which just goes on.
  void Play(std::string_view state);
  void Play(std::string_view state, float normalizedTime);
  void Play(int stateHash, float normalizedTime);
  // Starts a state from its beginning, also the current one, and blends into it.
  void CrossFadeInFixedTime(std::string_view state, float seconds);
  // The same, over a fraction of the current state's length.
  void CrossFade(std::string_view state, float normalizedDuration);

  // During a cross-fade, the state that is being left.
  AnimatorStateInfo GetCurrentAnimatorStateInfo() const;
  // The state that is fading in.
  AnimatorStateInfo GetNextAnimatorStateInfo() const;
  bool IsInTransition() const { return next_.has_value(); }

  // Moves on by so many seconds and poses the objects now. 0 only poses them.
  void Update(float seconds);

  void OnAnimate() override;
  void OnHide() override;

 private:
  struct Playback {
    size_t state = 0;
    // In lengths of the clip.
    float time = 0;
  };
  // One channel of one object. A rotation is kept as a quaternion's four numbers.
  struct Binding {
    Ref<SceneObject> node;
    AnimationClip::Channel channel;
    Vec4 rest;
    Vec4 fadeFrom;
    bool returnsToRest = false;
    // For each state, the keys that move it, or null.
    std::vector<const Keyframes*> keys;
  };

  AnimatorStateInfo InfoOf(Playback playback) const;
  const AnimationClip* ClipOf(Playback playback) const { return controller_.states()[playback.state].clip.get(); }
  float LengthOf(Playback playback) const;
  void Bind();
  void Pose();
  void RaiseEvents(Playback playback, float until);

  AnimatorController controller_;
  Playback current_;
  std::optional<Playback> next_;
  float fadeSeconds_ = 0;
  float fadeElapsed_ = 0;
  std::vector<Binding> bindings_;
  bool bound_ = false;
};

}  // namespace fk
