#pragma once

#include <atomic>
#include <cstdint>
#include <span>

namespace fk {

// One play of a clip on the device. The mixer's own channels can change neither their speed nor their looping in
// mid-play, so voices keep their own place in the samples. The main thread sets the controls; the device's thread
// mixes.
class Voice {
 public:
  static constexpr int kChannels = 2;

  // The samples are interleaved, at the device's rate, and must outlive the mixing.
  Voice(std::span<const std::int16_t> samples, std::int64_t delayFrames) : samples_(samples), delay_(delayFrames) {}

  std::atomic<float> gain = 0;
  std::atomic<float> speed = 1;
  std::atomic<bool> loop = false;
  std::atomic<bool> paused = false;

  // Adds its next frames to the interleaved mix.
  void MixInto(std::span<float> mix);

 private:
  std::span<const std::int16_t> samples_;
  std::int64_t delay_;
  // In frames.
  double position_ = 0;
};

}  // namespace fk
