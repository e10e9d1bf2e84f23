#pragma once

#include <string_view>
#include <vector>

#include "engine/event.h"

namespace fk::qrvPlugin::Audio {

class AudioPlayer;

// The global volumes, and the way to play a sound by name without owning a player. A name that no registered player
// holds is silent, and one that two hold sounds twice.
class AudioManager {
 public:
  static AudioManager& instance();

  float soundVolume() const { return soundVolume_; }
  void SetSoundVolume(float volume);
  float musicVolume() const { return musicVolume_; }
  void SetMusicVolume(float volume);
  bool muteMusic() const { return musicMute_; }
  void SetMuteMusic(bool mute);

  Event<> OnGlobalSoundVolumeChange;
  Event<> OnGlobalMusicVolumeChange;
  Event<bool> OnGlobalMusicMuteChange;

  void AddAudioPlayer(AudioPlayer& player);
  void RemoveAudioPlayer(AudioPlayer& player);

  // Each of these reaches every registered player.
  void PlaySound(std::string_view soundName);
  bool IsSoundPlaying(std::string_view soundName) const;
  void StopSound(std::string_view soundName);
  void StopMusic(std::string_view musicTitle) { StopSound(musicTitle); }
  void StopAllSounds();

 private:
  std::vector<Ref<AudioPlayer>> audioPlayers_;
  float soundVolume_ = 1;
  float musicVolume_ = 1;
  bool musicMute_ = false;
};

}  // namespace fk::qrvPlugin::Audio

namespace fk {
using qrvPlugin::Audio::AudioManager;
}
