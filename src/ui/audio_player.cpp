/*
 * Gives each entry of audioEffects an audio source and keeps that source's volume at the global
 * volume times the entry's own factor. Entries wait in the list until OnCreate makes the child
 * object that carries the sources; from then on AddSound makes the source at once. Calls by name
 * arrive directly or through the AudioManager, whose events also bring changes of the global
 * settings. The entry holds the lasting settings, and PlaySound copies loop and volume from it to
 * the source again.
 */
#include "ui/audio_player.h"

#include <algorithm>

#include "core/manager_component.h"
#include "engine/audio/audio_source.h"
#include "engine/scene_object.h"
#include "ui/audio_loader.h"
#include "ui/audio_manager.h"

namespace fk::qrvPlugin::Audio {
namespace {

float GlobalVolume(bool ofMusic) {
  const AudioManager& manager = AudioManager::instance();
  return ofMusic ? manager.musicVolume() : manager.soundVolume();
}

// The caller's choice of global volume counts here, not the entry's playAsMusic. Without a source
// the factor is still stored, and MakeSource applies it later.
void SetFactor(AudioEffect& effect, float factor, bool asMusic) {
  effect.volume = factor;
  if (effect.source) effect.source->SetVolume(GlobalVolume(asMusic) * factor);
}

}  // namespace

void AudioPlayer::OnCreate() {
  audioSources_ = object().AddChild("AudioSources");
  audioSources_->SetPosition({});
  // Sources are made before the player registers, so a call that comes through the manager finds
  // them in place.
  for (AudioEffect& effect : audioEffects) MakeSource(effect);

  AudioManager& manager = AudioManager::instance();
  manager.AddAudioPlayer(*this);
  manager.OnGlobalSoundVolumeChange.Add(this, [this] { ApplyGlobalVolume(false); });
  manager.OnGlobalMusicVolumeChange.Add(this, [this] { ApplyGlobalVolume(true); });
  manager.OnGlobalMusicMuteChange.Add(this, &AudioPlayer::MuteMusic);

  // SetPersistSceneObject only records the wish before creation; it takes effect here.
  if (persistSceneObject_) object().KeepAcrossScenes();
  ManagerComponent::instance().onSceneLoaded.Add(this, &AudioPlayer::SceneLoaded);
}

// The subscriptions are weak, and end with the player.
void AudioPlayer::OnRemove() { AudioManager::instance().RemoveAudioPlayer(*this); }

void AudioPlayer::SceneLoaded() {
  if (needsDestroy_) object().Destroy();
}

// The early return means that needsDestroy_ is raised only by a real change from on to off.
// Switching on again before the next scene load clears it.
void AudioPlayer::SetPersistSceneObject(bool persist) {
  if (persist == persistSceneObject_) return;
  persistSceneObject_ = persist;
  needsDestroy_ = !persist;
  if (persist && isCreated()) object().KeepAcrossScenes();
}

// Growing the vector can move its entries, so a pointer from Find must not be kept across this
// call.
void AudioPlayer::AddSound(std::string soundName, bool loop, float volume, bool playAsMusic) {
  AudioEffect& effect = audioEffects.emplace_back(AudioEffect{.name = std::move(soundName),
                                                              .volume = volume,
                                                              .loop = loop,
                                                              .playAsMusic = playAsMusic,
                                                              .loadFromResources = true});
  if (audioSources_) MakeSource(effect);
}

void AudioPlayer::AddSoundIfNotPresent(std::string soundName, bool loop, float volume, bool playAsMusic) {
  if (!CanPlaySound(soundName)) AddSound(std::move(soundName), loop, volume, playAsMusic);
}

// The name is settled first, because later lookups go by it. Either load flag leads to the same
// GetSound call, which searches in its own order. Global volume and mute are read here because a
// source made now has missed their earlier events.
void AudioPlayer::MakeSource(AudioEffect& effect) {
  if (effect.name.empty() && effect.clip) effect.name = effect.clip->name;
  const bool byName = effect.loadFromResources || effect.loadFromStreamingAssets;

  AudioSource& source = audioSources_->Add<AudioSource>();
  source.SetClip(byName ? AudioLoader::instance().GetSound(effect.name) : effect.clip);
  source.SetLoop(effect.loop);
  source.SetVolume(GlobalVolume(effect.playAsMusic) * effect.volume);
  source.SetMute(effect.playAsMusic && AudioManager::instance().muteMusic());
  effect.source = source;
}

AudioEffect* AudioPlayer::Find(std::string_view soundName) {
  const auto found = std::ranges::find(audioEffects, soundName, &AudioEffect::name);
  return found == audioEffects.end() ? nullptr : &*found;
}

AudioSource* AudioPlayer::SourceOf(std::string_view soundName) const {
  const auto found = std::ranges::find(audioEffects, soundName, &AudioEffect::name);
  return found == audioEffects.end() ? nullptr : found->source.get();
}

bool AudioPlayer::CanPlaySound(std::string_view soundName) const {
  return std::ranges::count(audioEffects, soundName, &AudioEffect::name) > 0;
}

// Rewriting loop and volume undoes what SetLoop, or a volume call for the other kind, left on the
// source. Mute is not touched, so muted music stays silent when it starts.
void AudioPlayer::PlaySound(std::string_view soundName, float delay) {
  const AudioEffect* effect = Find(soundName);
  if (!effect || !effect->source) return;
  effect->source->SetLoop(effect->loop);
  effect->source->SetVolume(GlobalVolume(effect->playAsMusic) * effect->volume);
  effect->source->Play(delay);
}

bool AudioPlayer::IsPlaying(std::string_view soundName) const {
  const AudioSource* source = SourceOf(soundName);
  return source && source->isPlaying();
}

void AudioPlayer::StopSound(std::string_view soundName, bool finishLoop, bool /*showErrors*/) {
  // Only the source stops looping. The entry keeps its loop flag, so the next PlaySound loops
  // again.
  if (finishLoop) return SetLoop(soundName, false);
  if (AudioSource* source = SourceOf(soundName)) source->Stop();
}

void AudioPlayer::StopAllSounds() {
  for (const AudioEffect& effect : audioEffects) {
    if (effect.source) effect.source->Stop();
  }
}

// With global sound volume 1 and music volume 0.5, a factor of 0.8 puts a music entry at 0.8 for
// now; its next play sets 0.5 * 0.8 = 0.4.
void AudioPlayer::SetVolume(std::string_view soundName, float volume) {
  if (AudioEffect* effect = Find(soundName)) SetFactor(*effect, volume, false);
}

void AudioPlayer::SetMusicVolume(std::string_view musicName, float volume) {
  if (AudioEffect* effect = Find(musicName)) SetFactor(*effect, volume, true);
}

// Overwrites the factor of each sound effect, so differences set one by one are lost.
void AudioPlayer::SetVolume(float volume) {
  for (AudioEffect& effect : audioEffects) {
    if (!effect.playAsMusic) SetFactor(effect, volume, false);
  }
}

void AudioPlayer::SetMusicVolume(float volume) {
  for (AudioEffect& effect : audioEffects) {
    if (effect.playAsMusic) SetFactor(effect, volume, true);
  }
}

// Passes each entry's own factor back in, so only the product changes: factor 0.6 under a global
// volume of 0.5 gives 0.3.
void AudioPlayer::ApplyGlobalVolume(bool ofMusic) {
  for (AudioEffect& effect : audioEffects) {
    if (effect.playAsMusic == ofMusic) SetFactor(effect, effect.volume, ofMusic);
  }
}

// Pitch has no place in the entry and PlaySound does not reset it, so it carries over to later
// plays.
void AudioPlayer::SetPitch(std::string_view soundName, float pitch) {
  if (AudioSource* source = SourceOf(soundName)) source->SetPitch(pitch);
}

void AudioPlayer::SetLoop(std::string_view soundName, bool loop) {
  if (AudioSource* source = SourceOf(soundName)) source->SetLoop(loop);
}

// Changes existing sources only. A sound added later takes its mute from the AudioManager, which a
// direct call here does not update.
void AudioPlayer::MuteMusic(bool mute) {
  for (const AudioEffect& effect : audioEffects) {
    if (effect.playAsMusic && effect.source) effect.source->SetMute(mute);
  }
}

}  // namespace fk::qrvPlugin::Audio
