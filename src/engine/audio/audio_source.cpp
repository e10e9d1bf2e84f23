/*
 * Keeps the playing state of a source by the clock and passes its controls on to a voice, if there
 * is a device. The position is computed from a base position and a base time, so nothing needs
 * updating each frame. Setters that change how the position moves call Rebase first, and
 * UpdateVoice afterwards.
 */
#include "engine/audio/audio_source.h"

#include <algorithm>
#include <cmath>

#include "engine/application.h"
#include "engine/audio/audio_device.h"
#include "engine/audio/voice.h"
#include "engine/clock.h"
#include "engine/math.h"
#include "engine/singleton.h"

namespace fk {
namespace {

constexpr std::size_t kPlaysRecorded = 1000;

double Now() { return Singleton<Clock>().unscaledSeconds(); }

}  // namespace

std::deque<PlayedSound>& PlayedSounds() { return Singleton<std::deque<PlayedSound>>(); }

bool OpenAudioDevice() { return Singleton<AudioDevice>().isOpen(); }

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  Stop();
  clip_ = std::move(clip);
  if (AudioDevice* device = SingletonIfAny<AudioDevice>(); device && clip_) device->Prepare(*clip_);
}

void AudioSource::Play(float delaySeconds) {
  Stop();
  if (!clip_ || !isShown()) return;
  const double delay = std::max(delaySeconds, 0.0f);
  started_ = true;
  basePosition_ = 0;
  // With a delay of 2 at time 10 the base is 12, and Position stays at 0 until then.
  baseTime_ = Now() + delay;

  std::deque<PlayedSound>& played = PlayedSounds();
  played.push_back({clip_->name, mute_ ? 0 : volume_, loop_});
  if (played.size() > kPlaysRecorded) played.pop_front();

  if (AudioDevice* device = SingletonIfAny<AudioDevice>()) voice_ = device->StartVoice(*clip_, delay);
  // The voice was created paused, and this lets it run.
  UpdateVoice();
}

void AudioSource::Stop() {
  started_ = false;
  voice_.reset();
}

bool AudioSource::isPlaying() const { return started_ && (loop_ || Position() < clip_->seconds); }

double AudioSource::Position() const { return basePosition_ + std::max(Now() - baseTime_, 0.0) * pitch_; }

void AudioSource::Rebase() {
  // A sound that has run out is stopped for good; otherwise switching the loop on would make it
  // count as playing again.
  if (!isPlaying()) return Stop();
  // Five seconds into a looping clip of two seconds becomes 1.
  basePosition_ = clip_->seconds > 0 ? std::fmod(Position(), clip_->seconds) : 0;
  // A base time still ahead is kept, so a change during the delay does not shorten it.
  baseTime_ = std::max(baseTime_, Now());
}

void AudioSource::SetVolume(float volume) {
  volume_ = Clamp01(volume);
  UpdateVoice();
}

void AudioSource::SetPitch(float pitch) {
  // Must come before the new pitch: 3 seconds played at pitch 1 would otherwise turn into 6 at
  // pitch 2.
  Rebase();
  pitch_ = std::max(0.0f, pitch);
  UpdateVoice();
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  UpdateVoice();
}

void AudioSource::SetLoop(bool loop) {
  Rebase();
  loop_ = loop;
  UpdateVoice();
}

void AudioSource::OnPause(bool /*paused*/) { UpdateVoice(); }

void AudioSource::UpdateVoice() {
  if (!voice_) return;
  voice_->gain = mute_ ? 0 : volume_;
  voice_->speed = pitch_;
  voice_->loop = loop_;
  voice_->paused = Application::isPaused();
}

}  // namespace fk
