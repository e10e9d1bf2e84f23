#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/component.h"

namespace fk {
struct AudioClip;
class AudioSource;
}  // namespace fk

namespace fk::qrvPlugin::Audio {

// One named sound of a player.
struct AudioEffect {
  // Empty for the name of the clip.
  std::string name;
  // A factor on the global volume of the sound's kind.
  float volume = 1;
  bool loop = false;
  bool playAsMusic = false;
  // Either of these takes the clip from the AudioLoader, by name, in place of `clip`.
  bool loadFromResources = false;
  bool loadFromStreamingAssets = false;
  std::shared_ptr<AudioClip> clip;
  Ref<AudioSource> source;
};

// Owns named sounds, each with a source of its own, and offers them to the AudioManager for as long as it lives. An
// operation by name concerns the first sound of that name, and does nothing when there is none.
class AudioPlayer : public Component {
 public:
  // For the scene to fill. Once the player is created, sounds come through AddSound.
  std::vector<AudioEffect> audioEffects;

  // The clip is the resource of that name. A scene may also call these before the player is created.
  void AddSound(std::string soundName, bool loop = false, float volume = 1, bool playAsMusic = false);
  void AddSoundIfNotPresent(std::string soundName, bool loop, float volume, bool playAsMusic);
  bool CanPlaySound(std::string_view soundName) const;

  // A sound that is playing starts again.
  void PlaySound(std::string_view soundName, float delay = 0);
  bool IsPlaying(std::string_view soundName) const;
  // With `finishLoop` the sound plays to the end of its current pass.
  void StopSound(std::string_view soundName, bool finishLoop = false, bool showErrors = false);
  void StopMusic(std::string_view musicName) { StopSound(musicName); }
  void StopAllSounds();

  // Set a sound's own factor. Until its next play it is applied to the global volume that the operation is named for,
  // whatever the sound's kind.
  void SetVolume(std::string_view soundName, float volume);
  void SetMusicVolume(std::string_view musicName, float volume);
  // The same for all sound effects, and for all music.
  void SetVolume(float volume);
  void SetMusicVolume(float volume);

  void SetPitch(std::string_view soundName, float pitch);
  // Until the next play.
  void SetLoop(std::string_view soundName, bool loop);
  void MuteMusic(bool mute);

  // Whether the object survives scene loads. Once switched off again, it goes with the next load.
  bool persistSceneObject() const { return persistSceneObject_; }
  void SetPersistSceneObject(bool persist);

  void OnCreate() override;
  void OnRemove() override;

 private:
  AudioEffect* Find(std::string_view soundName);
  AudioSource* SourceOf(std::string_view soundName) const;
  void MakeSource(AudioEffect& effect);
  void ApplyGlobalVolume(bool ofMusic);
  void SceneLoaded();

  Ref<SceneObject> audioSources_;
  bool persistSceneObject_ = false;
  bool needsDestroy_ = false;
};

}  // namespace fk::qrvPlugin::Audio

namespace fk {
using qrvPlugin::Audio::AudioEffect;
using qrvPlugin::Audio::AudioPlayer;
}  // namespace fk
