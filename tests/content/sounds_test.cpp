/*
 * Checks every clip that loads from the Audio folder for peak level and for matching first and
 * last samples, and the tunes in Audio/Music for their number and length. The levels come from the
 * raw bytes of each clip's file.
 */
#include <cstring>

#include "engine/audio/audio_clip.h"
#include "engine/files.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using Sounds = EngineTest;

// The left channel, from -1 to 1.
std::vector<float> SamplesOf(const AudioClip& clip) {
  // A frame is two 16-bit samples, and only its first two bytes are read. Dividing by 32768 maps
  // -32768 to exactly -1 and 32767 to just under 1.
  constexpr std::size_t kHeaderBytes = 44, kFrameBytes = 4;
  const std::string bytes = ReadFile(clip.file).value();
  std::vector<float> samples;
  for (std::size_t at = kHeaderBytes; at < bytes.size(); at += kFrameBytes) {
    std::int16_t sample;
    std::memcpy(&sample, &bytes[at], sizeof sample);
    samples.push_back(sample / 32768.0f);
  }
  return samples;
}

TEST_F(Sounds, AreAudibleNeverClipAndEndWithoutAClick) {
  const auto clips = LoadAudioClips("Audio");
  EXPECT_GE(clips.size(), 42u);
  for (const auto& clip : clips) {
    SCOPED_TRACE(clip->name);
    const std::vector<float> samples = SamplesOf(*clip);
    const auto [lowest, highest] = std::ranges::minmax(samples);
    // The peak counts on either side of zero: a lowest of -0.5 and a highest of 0.3 give 0.5.
    EXPECT_THAT(std::max(-lowest, highest), testing::AllOf(testing::Gt(0.1f), testing::Lt(0.75f)));
    // An effect starts in silence, so this is also its end in silence.
    EXPECT_NEAR(samples.back(), samples.front(), 0.01f);
  }
}

TEST_F(Sounds, EveryTuneLastsHalfAMinute) {
  const auto tunes = LoadAudioClips("Audio/Music");
  EXPECT_EQ(tunes.size(), 3u);
  for (const auto& tune : tunes) EXPECT_GE(tune->seconds, 30) << tune->name;
}

}  // namespace
}  // namespace fk
