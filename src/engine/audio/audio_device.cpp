/*
 * Opens the sound output, decodes clips once each and mixes the living voices into the stream.
 * StartVoice runs on the caller's thread and Mix on the audio thread; the mutex guards the list of
 * voices they share. The list holds weak pointers, so a voice falls silent once its owner lets go
 * of it. If opening fails, the sample rate stays 0 and no voice is ever started.
 */
#include "engine/audio/audio_device.h"

#include <algorithm>
#include <span>

#include <SDL.h>
#include <SDL_mixer.h>

#include "engine/audio/audio_clip.h"
#include "engine/audio/voice.h"
#include "engine/log.h"

namespace fk {
namespace {

constexpr int kSampleRate = 44100;
constexpr int kBufferFrames = 1024;

}  // namespace

AudioDevice::AudioDevice() {
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    LogInfo("Playing without sound: {}", SDL_GetError());
    return;
  }
  // The final 0 allows no deviation from this format, so SDL converts where the hardware differs
  // and the mixing can rely on it.
  if (Mix_OpenAudioDevice(kSampleRate, AUDIO_S16SYS, Voice::kChannels, kBufferFrames, nullptr, 0) != 0) {
    LogInfo("Playing without sound: {}", Mix_GetError());
    SDL_QuitSubSystem(SDL_INIT_AUDIO);
    return;
  }
  sampleRate_ = kSampleRate;
  Mix_HookMusic(&AudioDevice::Mix, this);
}

AudioDevice::~AudioDevice() {
  if (!isOpen()) return;
  // The callback goes first, so that no mixing reads the samples freed next. The chunks must be
  // freed while the mixer is still open.
  Mix_HookMusic(nullptr, nullptr);
  decoded_.clear();
  Mix_CloseAudio();
  SDL_QuitSubSystem(SDL_INIT_AUDIO);
}

const Mix_Chunk* AudioDevice::Decoded(const AudioClip& clip) {
  if (!isOpen()) return nullptr;
  // A clip that fails to load keeps its null entry, so it is neither tried nor warned about again.
  const auto [entry, isNew] = decoded_.try_emplace(clip.file);
  if (isNew) {
    entry->second.reset(Mix_LoadWAV(clip.file.c_str()), Mix_FreeChunk);
    if (!entry->second) LogWarning("Cannot play {}: {}", clip.name, Mix_GetError());
  }
  return entry->second.get();
}

std::shared_ptr<Voice> AudioDevice::StartVoice(const AudioClip& clip, double delaySeconds) {
  const Mix_Chunk* chunk = Decoded(clip);
  if (!chunk) return nullptr;
  const std::span samples(reinterpret_cast<const std::int16_t*>(chunk->abuf), chunk->alen / sizeof(std::int16_t));
  // Half a second of delay becomes 22050 frames.
  auto voice = std::make_shared<Voice>(samples, static_cast<std::int64_t>(delaySeconds * sampleRate_));
  // Set before the audio thread can see the voice, so nothing sounds until the caller has set its
  // controls.
  voice->paused = true;

  const std::lock_guard lock(mutex_);
  std::erase_if(voices_, [](const auto& old) { return old.expired(); });
  voices_.push_back(voice);
  return voice;
}

void AudioDevice::Mix(void* device, std::uint8_t* stream, int bytes) {
  AudioDevice& self = *static_cast<AudioDevice*>(device);
  self.mix_.assign(bytes / sizeof(std::int16_t), 0);
  {
    const std::lock_guard lock(self.mutex_);
    for (const auto& weak : self.voices_) {
      if (const auto voice = weak.lock()) voice->MixInto(self.mix_);
    }
  }
  std::ranges::transform(self.mix_, reinterpret_cast<std::int16_t*>(stream), [](float sample) {
    // Loud voices can add up past 16 bits: 30000 and 30000 give 32767 here.
    return static_cast<std::int16_t>(std::clamp<float>(sample, INT16_MIN, INT16_MAX));
  });
}

}  // namespace fk
