/*
 * Plays the clips of a controller's states on the objects under the animator. Update advances the
 * playback, poses the nodes, starts any follow-on state and raises events last, as their callbacks
 * may change what is playing. Nodes are looked up once per controller and kept as bindings, one
 * for each node and channel, with the rest pose and the keys of each state. During a fade the
 * incoming state alone is sampled, and blended from a snapshot of the pose at the fade's start.
 */
#include "engine/animation/animator.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

using Channel = AnimationClip::Channel;

// The blend into the state that follows a finished clip.
constexpr float kFollowOnSeconds = 0.1f;

// Lets a binding store rotations in the same four-part value as positions and scales.
Vec4 Pack(Quat rotation) { return {rotation.x, rotation.y, rotation.z, rotation.w}; }
Quat Unpack(Vec4 value) { return QuatXyzw(value.x, value.y, value.z, value.w); }

Vec4 Read(const SceneObject& node, Channel channel) {
  if (channel == Channel::Rotation) return Pack(node.localRotation());
  return {channel == Channel::Position ? node.localPosition() : node.localScale(), 0};
}

void Write(SceneObject& node, Channel channel, Vec4 value) {
  // A node that already has the value is not set again.
  if (value == Read(node, channel)) return;
  switch (channel) {
    case Channel::Position: return node.SetLocalPosition(value);
    case Channel::Rotation: return node.SetLocalRotation(Unpack(value));
    case Channel::Scale: return node.SetLocalScale(Vec3(value));
  }
}

// Without a rest pose the key is the pose itself. With one, a position key is added, a scale key
// multiplies, so that 1.2 on a rest of 2 gives 2.4, and a rotation key turns after the rest
// rotation.
Vec4 Resolve(Channel channel, Vec3 key, std::optional<Vec4> rest) {
  if (channel == Channel::Rotation) return Pack(rest ? Unpack(*rest) * Euler(key) : Euler(key));
  if (!rest) return {key, 0};
  return channel == Channel::Position ? *rest + Vec4(key, 0) : *rest * Vec4(key, 0);
}

Vec4 Blend(Channel channel, Vec4 from, Vec4 to, float share) {
  // Rotations need a normalised blend, because a plain mix of two quaternions does not keep unit
  // length.
  return channel == Channel::Rotation ? Pack(Nlerp(Unpack(from), Unpack(to), share)) : Lerp(from, to, share);
}

}  // namespace

void Animator::SetController(AnimatorController controller) {
  // The next controller must find the nodes at rest, or it would take this one's pose for theirs.
  for (const Binding& binding : bindings_) {
    if (binding.node && binding.returnsToRest) Write(*binding.node, binding.channel, binding.rest);
  }
  // Bindings point at keys inside the controller's clips, so they go before the controller does.
  bindings_.clear();
  bound_ = false;
  controller_ = std::move(controller);
  current_ = {};
  next_.reset();
}

void Animator::Play(std::string_view state) {
  // A state that is already playing runs on undisturbed, unless a fade is under way; the versions
  // that take a time restart it.
  if (next_ || !GetCurrentAnimatorStateInfo().IsName(state)) Play(state, 0);
}

void Animator::Play(std::string_view state, float normalizedTime) { Play(AnimatorStateHash(state), normalizedTime); }

void Animator::Play(int stateHash, float normalizedTime) {
  const auto state = controller_.Find(stateHash);
  // An unknown state leaves the playback as it is.
  if (!state) return;
  current_ = {*state, normalizedTime};
  next_.reset();
}

void Animator::CrossFadeInFixedTime(std::string_view state, float seconds) {
  const auto index = controller_.Find(AnimatorStateHash(state));
  if (!index) return;
  // A fade without length would make the blend divide by zero.
  if (seconds <= 0) return Play(state, 0);
  Bind();
  for (Binding& binding : bindings_) {
    // Takes the pose as it stands, so a fade that interrupts another starts from the mixture in
    // view without a jump.
    if (binding.node) binding.fadeFrom = Read(*binding.node, binding.channel);
  }
  // An interrupted fade counts as done: its target becomes the current state.
  current_ = next_.value_or(current_);
  next_ = Playback{*index, 0};
  fadeSeconds_ = seconds;
  fadeElapsed_ = 0;
}

void Animator::CrossFade(std::string_view state, float normalizedDuration) {
  CrossFadeInFixedTime(state, normalizedDuration * GetCurrentAnimatorStateInfo().length);
}

AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo() const {
  return controller_.states().empty() ? AnimatorStateInfo{} : InfoOf(current_);
}

AnimatorStateInfo Animator::GetNextAnimatorStateInfo() const { return next_ ? InfoOf(*next_) : AnimatorStateInfo{}; }

void Animator::Update(float seconds) {
  if (controller_.states().empty()) return;
  Bind();
  seconds *= speed;
  // Events belong to the incoming state during a fade, so its time is noted before it moves on.
  const Playback before = next_.value_or(current_);
  // Time is a fraction of the clip: 0.2 seconds of a 0.4 second clip add 0.5.
  current_.time += seconds / LengthOf(current_);
  if (next_) {
    next_->time += seconds / LengthOf(*next_);
    fadeElapsed_ += seconds;
    if (fadeElapsed_ >= fadeSeconds_) current_ = *std::exchange(next_, std::nullopt);
  }
  const float reached = next_.value_or(current_).time;
  Pose();
  // Comes after Pose, so that the fade starts from the final pose. The time must pass 1, not just
  // reach it, or an event at 1 would be skipped. If the follow-on name is not found, nothing
  // changes.
  if (!next_ && reached > 1) CrossFadeInFixedTime(controller_.states()[current_.state].next, kFollowOnSeconds);
  RaiseEvents(before, reached);
}

void Animator::OnAnimate() { Update(unscaledTime ? Time::unscaledDelta() : Time::delta()); }

void Animator::OnHide() {
  // Starts over when the object itself is out of the scene's active part, not when just the
  // animator is hidden.
  if (object().activeInHierarchy()) return;
  current_ = {};
  next_.reset();
}

AnimatorStateInfo Animator::InfoOf(Playback playback) const {
  return {controller_.states()[playback.state].hash, LengthOf(playback), playback.time};
}

float Animator::LengthOf(Playback playback) const {
  const AnimationClip* clip = ClipOf(playback);
  // A state without a usable clip counts as one second long, which avoids a division by zero.
  return clip && clip->length > 0 ? clip->length : 1;
}

void Animator::Bind() {
  // Runs once per controller, so objects added afterwards do not move until the controller is set
  // again.
  if (std::exchange(bound_, true)) return;
  const auto& states = controller_.states();
  object().Visit(Inactive::Include, [&](SceneObject& node) {
    // Marks where this node's bindings begin, so that the search below cannot match another node's
    // channel.
    const auto first = static_cast<ptrdiff_t>(bindings_.size());
    for (size_t state = 0; state < states.size(); ++state) {
      if (!states[state].clip) continue;
      for (const AnimationClip::Track& track : states[state].clip->tracks) {
        if (track.node.empty() ? &node != &object() : track.node != node.name) continue;
        auto binding = std::ranges::find(bindings_.begin() + first, bindings_.end(), track.channel, &Binding::channel);
        if (binding == bindings_.end()) {
          const Vec4 rest = Read(node, track.channel);
          binding = bindings_.insert(binding, {node, track.channel, rest, rest, false, {states.size(), nullptr}});
        }
        binding->keys[state] = &track.keys;
        // One relative clip among the states is enough to send the node back to rest whenever a
        // state has no keys for it.
        binding->returnsToRest |= states[state].clip->relative;
      }
    }
  });
}

void Animator::Pose() {
  const Playback playing = next_.value_or(current_);
  const ClipPtr clip = controller_.states()[playing.state].clip;
  // A looping clip at 1.25 is sampled at 0.25; any other stays at its end.
  const float at = clip && clip->loops ? Repeat(playing.time, 1) : Clamp01(playing.time);
  for (const Binding& binding : bindings_) {
    const Keyframes* keys = binding.keys[playing.state];
    // Skips nodes that are gone, and leaves alone those that the state does not move and that have
    // no duty to return.
    if (!binding.node || (!keys && !binding.returnsToRest)) continue;
    Vec4 value = binding.rest;
    if (keys) value = Resolve(binding.channel, Sample(*keys, at), clip->relative ? std::optional(value) : std::nullopt);
    if (next_) value = Blend(binding.channel, binding.fadeFrom, value, fadeElapsed_ / fadeSeconds_);
    Write(*binding.node, binding.channel, value);
  }
  if (!clip) return;
  for (const AnimationClip::ValueTrack& track : clip->valueTracks) track.apply(object(), Sample(track.keys, at).x);
}

void Animator::RaiseEvents(Playback playback, float until) {
  // Held here because a callback may replace the controller.
  const ClipPtr clip =
      playback.state < controller_.states().size() ? controller_.states()[playback.state].clip : nullptr;
  if (!clip) return;
  for (const AnimationClip::TimedEvent& event : clip->events) {
    // For a looping clip, moves the event to its next occurrence: one at 0.25, seen from 1.9, is
    // due at 2.25.
    const float due = event.at + (clip->loops ? std::max(0.f, std::ceil(playback.time - event.at)) : 0);
    // The start counts and the end does not, so an event on the border of two updates is raised
    // once.
    if (playback.time <= due && due < until) event.call(object());
  }
}

}  // namespace fk
