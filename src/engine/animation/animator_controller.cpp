/*
 * Holds the states of a controller in the order they were added and finds them by the hash of
 * their name. Both ways of adding append through AddEmpty, and lookups by name go through Find.
 */
#include "engine/animation/animator_controller.h"

#include <algorithm>

#include "engine/resources.h"

namespace fk {

// The set lowest bit keeps 0 free, at the price that hashes 6 and 7 both become 7.
int AnimatorStateHash(std::string_view name) { return static_cast<int>(std::hash<std::string_view>()(name) | 1); }

AnimatorController& AnimatorController::Add(AnimationClip clip, std::string next) {
  AddEmpty(clip.name, std::move(next));
  states_.back().clip = std::make_shared<const AnimationClip>(std::move(clip));
  return *this;
}

AnimatorController& AnimatorController::AddEmpty(std::string name, std::string next) {
  // Taken first, because the name is moved away in the next statement.
  const int hash = AnimatorStateHash(name);
  states_.push_back({std::move(name), hash, nullptr, std::move(next)});
  return *this;
}

ClipPtr AnimatorController::ClipOf(std::string_view state) const {
  const auto index = Find(AnimatorStateHash(state));
  return index ? states_[*index].clip : nullptr;
}

void AnimatorController::Override(std::string_view state, ClipPtr clip) {
  if (const auto index = Find(AnimatorStateHash(state)); index && clip) states_[*index].clip = std::move(clip);
}

std::optional<size_t> AnimatorController::Find(int hash) const {
  // Of states with equal hashes the first wins; a later duplicate is never found.
  const auto found = std::ranges::find(states_, hash, &State::hash);
  if (found == states_.end()) return std::nullopt;
  return found - states_.begin();
}

std::vector<ClipPtr> LoadAnimationClips(std::string_view folder) {
  std::vector<ClipPtr> clips;
  for (const std::string& path : Resources::List<AnimationClip>(folder)) {
    if (ClipPtr clip = Resources::Find<AnimationClip>(path)) clips.push_back(std::move(clip));
  }
  return clips;
}

}  // namespace fk
