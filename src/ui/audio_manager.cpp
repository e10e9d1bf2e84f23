/*
 * Keeps the global audio settings and a list of registered players, and passes each operation by
 * name on to those players. A setter stores its value and then raises an event, through which
 * players update their sources.
 */
#include "ui/audio_manager.h"

#include <algorithm>

#include "engine/singleton.h"
#include "ui/audio_player.h"

namespace fk::qrvPlugin::Audio {

AudioManager& AudioManager::instance() { return Singleton<AudioManager>(); }

void AudioManager::SetSoundVolume(float volume) {
  // Stored before the event, which carries no value: handlers read it back through soundVolume().
  soundVolume_ = volume;
  OnGlobalSoundVolumeChange.Raise();
}

void AudioManager::SetMusicVolume(float volume) {
  musicVolume_ = volume;
  OnGlobalMusicVolumeChange.Raise();
}

void AudioManager::SetMuteMusic(bool mute) {
  musicMute_ = mute;
  OnGlobalMusicMuteChange.Raise(mute);
}

void AudioManager::AddAudioPlayer(AudioPlayer& player) {
  // A player listed twice would get every operation twice.
  if (std::ranges::count(audioPlayers_, &player, &Ref<AudioPlayer>::get) == 0) audioPlayers_.push_back(player);
}

void AudioManager::RemoveAudioPlayer(AudioPlayer& player) {
  // Null entries are swept out too, since the loops below dereference each entry unchecked.
  std::erase_if(audioPlayers_, [&](const AudioPlayer* registered) { return !registered || registered == &player; });
}

void AudioManager::PlaySound(std::string_view soundName) {
  for (const auto& player : audioPlayers_) player->PlaySound(soundName);
}

bool AudioManager::IsSoundPlaying(std::string_view soundName) const {
  return std::ranges::any_of(audioPlayers_, [&](const auto& player) { return player->IsPlaying(soundName); });
}

void AudioManager::StopSound(std::string_view soundName) {
  for (const auto& player : audioPlayers_) player->StopSound(soundName);
}

void AudioManager::StopAllSounds() {
  for (const auto& player : audioPlayers_) player->StopAllSounds();
}

}  // namespace fk::qrvPlugin::Audio
