/*
 * Samples keyframes and assembles clips. The builder methods append to the clip and return it, so
 * that calls can be chained, and callbacks due at the same moment keep the order in which they
 * were added.
 */
#include "engine/animation/animation_clip.h"

#include <algorithm>

namespace fk {

Vec3 Sample(const Keyframes& keys, float at) {
  if (keys.empty()) return Vec3(0);
  // Finds the first key strictly later than the time, so the division below never meets two equal
  // times, and two keys at one time make a jump. With keys at 0 and 0.7, a time of 0.35 lies
  // halfway, shaped by the later key's ease.
  const auto next = std::ranges::upper_bound(keys, at, {}, &Keyframe::at);
  if (next == keys.begin()) return keys.front().value;
  if (next == keys.end()) return keys.back().value;
  const Keyframe& previous = *std::prev(next);
  return glm::mix(previous.value, next->value, Eased(next->ease, (at - previous.at) / (next->at - previous.at)));
}

AnimationClip& AnimationClip::Looping() {
  loops = true;
  return *this;
}

AnimationClip& AnimationClip::Relative() {
  relative = true;
  return *this;
}

AnimationClip& AnimationClip::Position(std::string node, Keyframes keys) {
  tracks.push_back({std::move(node), Channel::Position, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Rotation(std::string node, Keyframes keys) {
  tracks.push_back({std::move(node), Channel::Rotation, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Scale(std::string node, Keyframes keys) {
  tracks.push_back({std::move(node), Channel::Scale, std::move(keys)});
  return *this;
}

AnimationClip& AnimationClip::Value(Keyframes keys, std::function<void(SceneObject&, float)> apply) {
  valueTracks.push_back({std::move(keys), std::move(apply)});
  return *this;
}

AnimationClip& AnimationClip::At(float at, std::function<void(SceneObject&)> call) {
  events.push_back({at, std::move(call)});
  return *this;
}

}  // namespace fk
