/*
 * Drives audio players through the one AudioManager as well as directly, then reads their sources
 * and the list of played sounds. Each player built here holds the same one-second clip twice, as a
 * plain sound and as looping music, so that a test can tell the two kinds apart by volume and
 * mute.
 */
#include "ui/audio_player.h"

#include "engine/audio/audio_source.h"
#include "tests/support/engine_test.h"
#include "tests/support/wav_file.h"
#include "ui/audio_loader.h"
#include "ui/audio_manager.h"

namespace fk {
namespace {

using qrvPlugin::Audio::AudioLoader;

class AudioPlayers : public EngineTest {
 public:
  AudioPlayers() { AudioLoader::instance().streamingAssetsFolder = dataFolder(); }

  static AudioPlayer& NewPlayer() {
    const auto clip = std::make_shared<AudioClip>(AudioClip{.name = "Click", .seconds = 1});
    const auto build = [&](SceneObject& object) {
      // The first effect has no name and answers to that of its clip, "Click"; the second goes by
      // "Tune".
      object.Add<AudioPlayer>().audioEffects = {
          {.clip = clip}, {.name = "Tune", .volume = 0.8f, .loop = true, .playAsMusic = true, .clip = clip}};
    };
    return *Instantiate({"Player", build}).Get<AudioPlayer>();
  }

  AudioManager& manager = AudioManager::instance();
};

TEST_F(AudioPlayers, SoundOnEveryLivingPlayerThatHoldsTheName) {
  AudioPlayer& first = NewPlayer();
  NewPlayer();
  manager.AddAudioPlayer(first);
  // Names are case-sensitive: "click" plays nothing, and "Click" plays once on each of the two
  // players, though only the first was added by hand.
  manager.PlaySound("click");
  manager.PlaySound("Click");
  EXPECT_EQ(PlayedSounds().size(), 2u);

  first.object().Destroy();
  Step();
  EXPECT_TRUE(manager.IsSoundPlaying("Click"));
  manager.SetSoundVolume(0.5f);
  manager.PlaySound("Click");
  EXPECT_EQ(PlayedSounds().size(), 3u);
  manager.StopAllSounds();
  EXPECT_FALSE(manager.IsSoundPlaying("Click"));
}

TEST_F(AudioPlayers, FollowTheVolumeAndMuteOfTheirKind) {
  AudioPlayer& player = NewPlayer();
  const AudioSource& click = *player.audioEffects[0].source;
  const AudioSource& tune = *player.audioEffects[1].source;
  manager.SetMusicVolume(0.5f);
  manager.SetMuteMusic(true);
  // Its own 0.8 times the 0.5 for music.
  EXPECT_FLOAT_EQ(tune.volume(), 0.4f);
  EXPECT_FLOAT_EQ(click.volume(), 1);
  EXPECT_TRUE(tune.mute());
  EXPECT_FALSE(click.mute());
  EXPECT_TRUE(NewPlayer().audioEffects[1].source->mute());

  // This sets the source as given; the music volume comes in again at the next play, as 0.6 * 0.5
  // = 0.3.
  player.SetVolume("Tune", 0.6f);
  EXPECT_FLOAT_EQ(tune.volume(), 0.6f);
  player.PlaySound("Tune");
  EXPECT_FLOAT_EQ(tune.volume(), 0.3f);
}

TEST_F(AudioPlayers, LetALoopFinishAndLoopAgainAtTheNextPlay) {
  AudioPlayer& player = NewPlayer();
  for (int round = 0; round < 2; ++round) {
    player.PlaySound("Tune");
    StepSeconds(1.5);
    // At 1.5 seconds the second pass is half done. It may finish, so the sound ends at 2.0, before
    // the check at 2.1. The second round shows that the effect loops again.
    player.StopSound("Tune", true);
    EXPECT_TRUE(player.IsPlaying("Tune"));
    StepSeconds(0.6);
    EXPECT_FALSE(player.IsPlaying("Tune"));
  }
}

TEST_F(AudioPlayers, LoadAddedSoundsOnceAndStaySilentForMissingOnes) {
  WriteWavFile(dataFolder() / "Loose.WAV", 0.1);
  AudioPlayer& player = NewPlayer();
  for (const char* name : {"Loose.WAV", "Loose.WAV", "Nowhere"}) player.AddSoundIfNotPresent(name, false, 1, false);
  // Two effects from NewPlayer, "Loose.WAV" once, and "Nowhere", which keeps its entry though it
  // has nothing to play.
  ASSERT_EQ(player.audioEffects.size(), 4u);
  EXPECT_EQ(player.audioEffects[2].source->clip(), AudioLoader::instance().GetSound("Loose.WAV"));
  player.PlaySound("Loose.WAV");
  player.PlaySound("Nowhere");
  EXPECT_TRUE(player.IsPlaying("Loose.WAV"));
  EXPECT_FALSE(player.IsPlaying("Nowhere"));

  AudioLoader::instance().LoadSounds("", true);
  EXPECT_TRUE(Logged("Loaded sounds : 1"));
}

TEST_F(AudioPlayers, OutliveScenesUntilTheyNoLongerPersist) {
  Scenes::Register("Empty", [](SceneObject&) {});
  const Ref<AudioPlayer> player = NewPlayer();
  player->SetPersistSceneObject(true);
  Scenes::Load("Empty");
  Step(2);
  ASSERT_TRUE(player);
  // Ending persistence destroys nothing by itself; the player goes with the next scene load.
  player->SetPersistSceneObject(false);
  Step(2);
  ASSERT_TRUE(player);
  Scenes::Load("Empty");
  Step(2);
  EXPECT_FALSE(player);
}

}  // namespace
}  // namespace fk
