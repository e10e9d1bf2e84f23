/*
 * Adds one voice to the mix, resampling by stepping through its frames at the given speed and
 * blending neighbouring ones.
 */
#include "engine/audio/voice.h"

#include <cmath>

namespace fk {

void Voice::MixInto(std::span<float> mix) {
  const std::size_t frames = samples_.size() / kChannels;
  if (paused || frames == 0) return;
  // The controls are read once, so a change from the main thread applies from the next block on.
  const float volume = gain;
  const double step = speed;
  const bool loops = loop;

  for (std::size_t out = 0; out < mix.size(); out += kChannels) {
    if (delay_ > 0) {
      --delay_;
      continue;
    }
    if (position_ >= frames) {
      if (!loops) return;
      position_ = std::fmod(position_, frames);
    }
    const auto frame = static_cast<std::size_t>(position_);
    // The last frame blends into the first in a loop, and otherwise into itself.
    const std::size_t next = frame + 1 < frames ? frame + 1 : loops ? 0 : frame;
    const auto share = static_cast<float>(position_ - frame);
    for (int channel = 0; channel < kChannels; ++channel) {
      const float from = samples_[frame * kChannels + channel];
      const float to = samples_[next * kChannels + channel];
      mix[out + channel] += volume * (from + (to - from) * share);
    }
    position_ += step;
  }
}

}  // namespace fk
