/*
 * Checks how long an audio source plays, how WAV lengths are read, and how a voice mixes samples.
 * The source tests play a one-second clip and measure the rest in unscaled time, while the voice
 * test works on plain arrays without an engine.
 */
#include "engine/audio/audio_source.h"
#include "engine/audio/voice.h"
#include "engine/clock.h"
#include "tests/support/engine_test.h"
#include "tests/support/wav_file.h"

namespace fk {
namespace {

using testing::ElementsAre;

class Audio : public EngineTest {
 public:
  Audio() { source.SetClip(std::make_shared<AudioClip>(AudioClip{.name = "Beep", .seconds = 1})); }

  // How long the source goes on playing.
  float SecondsLeft() {
    const float start = Time::unscaled();
    EXPECT_TRUE(StepUntil([this] { return !source.isPlaying(); }));
    return Time::unscaled() - start;
  }

  // The end is noticed on a frame, so a measured time can be off by a frame or so.
  static constexpr float kTolerance = 2 * kFrameSeconds;
  AudioSource& source = NewObject("Speaker").Add<AudioSource>();
};

TEST_F(Audio, ReadsTheLengthOfAWavFileAndRefusesOtherFiles) {
  const auto file = dataFolder() / "Tone.wav";
  WriteWavFile(file, 0.5);
  const auto clip = ReadAudioClip(file);
  ASSERT_TRUE(clip);
  EXPECT_EQ(clip->name, "Tone");
  EXPECT_DOUBLE_EQ(clip->seconds, 0.5);

  const std::string whole = ReadFile(file).value();
  // The file is cut off at several lengths; each must be refused instead of giving a shorter clip.
  for (const std::size_t length : {0, 11, 30, 50}) {
    ASSERT_FALSE(WriteFileAtomically(file, whole.substr(0, length)));
    EXPECT_FALSE(ReadAudioClip(file)) << length;
  }
}

TEST_F(Audio, PlaysForItsDelayAndLengthWhateverTheTimeScale) {
  Time::SetScale(0);
  source.Play(0.5f);
  EXPECT_NEAR(SecondsLeft(), 1.5f, kTolerance);

  source.Play();
  StepSeconds(0.5);
  source.SetPitch(2);
  // Half a second is left, and at double pitch it takes 0.25.
  EXPECT_NEAR(SecondsLeft(), 0.25f, kTolerance);
  EXPECT_EQ(PlayedSounds().size(), 2u);
}

TEST_F(Audio, FinishesThePassWhenLoopingIsSwitchedOffAndIsNotRevivedByIt) {
  source.SetLoop(true);
  source.Play();
  StepSeconds(3.25);
  source.SetLoop(false);
  // After 3.25 seconds the fourth pass is a quarter done, so 0.75 remains.
  EXPECT_NEAR(SecondsLeft(), 0.75f, kTolerance);
  source.SetLoop(true);
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(Audio, StopsWhenHidden) {
  source.Play();
  source.object().SetActive(false);
  source.Play();
  EXPECT_FALSE(source.isPlaying());
}

TEST(Voice, MixesWithItsDelayGainSpeedAndLoop) {
  const std::int16_t samples[] = {100, -100, 200, -200};
  Voice voice(samples, 1);
  voice.gain = 0.5f;
  voice.speed = 0.5f;
  voice.loop = true;
  std::vector<float> mix(12, 1);
  voice.MixInto(mix);
  // The first stereo frame is the delay. Half speed then reads positions 0, 0.5, 1, 1.5 and 0
  // again, interpolating from the last frame back to the first, and half gain is added to the 1
  // already there.
  EXPECT_THAT(mix, ElementsAre(1, 1, 51, -49, 76, -74, 101, -99, 76, -74, 51, -49));

  voice.loop = false;
  mix.assign(8, 0);
  voice.MixInto(mix);
  // The voice goes on from position 0.5. Without the loop, position 1.5 holds the last frame, and
  // silence follows.
  EXPECT_THAT(mix, ElementsAre(75, -75, 100, -100, 100, -100, 0, 0));
}

}  // namespace
}  // namespace fk
