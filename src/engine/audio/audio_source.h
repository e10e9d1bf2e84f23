#pragma once

#include <deque>
#include <memory>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/component.h"

namespace fk {

class Voice;

// Plays one clip at a time. Whether it is playing follows unscaled time alone, so the game behaves the same with and
// without a device. It stops when it is hidden, and is silent while the game is paused.
class AudioSource : public Component {
 public:
  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // Stops what is playing.
  void SetClip(std::shared_ptr<AudioClip> clip);

  // Starts again from the beginning. Does nothing without a clip or while hidden.
  void Play(float delaySeconds = 0);
  void Stop();
  // Also during the delay.
  bool isPlaying() const;

  // All of these take effect in mid-play.
  float volume() const { return volume_; }
  // Clamped to 0 to 1.
  void SetVolume(float volume);
  float pitch() const { return pitch_; }
  // A factor on the speed, 0 or more.
  void SetPitch(float pitch);
  bool mute() const { return mute_; }
  void SetMute(bool mute);
  bool loop() const { return loop_; }
  // Switched off, the sound ends with its current pass.
  void SetLoop(bool loop);

  void OnHide() override { Stop(); }
  void OnPause(bool paused) override;

 private:
  // Seconds into the clip, growing past its end.
  double Position() const;
  // Makes the position of this moment the one to count from, before something changes how it moves.
  void Rebase();
  void UpdateVoice();

  std::shared_ptr<AudioClip> clip_;
  std::shared_ptr<Voice> voice_;
  float volume_ = 1;
  float pitch_ = 1;
  bool mute_ = false;
  bool loop_ = false;
  bool started_ = false;
  // The position at an unscaled time, which lies ahead during a delay.
  double basePosition_ = 0;
  double baseTime_ = 0;
};

struct PlayedSound {
  std::string name;
  // 0 when muted.
  float volume = 0;
  bool loop = false;
};

// The latest thousand plays, oldest first, heard or not. A test may clear it.
std::deque<PlayedSound>& PlayedSounds();

// Nothing is heard unless the program calls this, once the engine exists. False when there is no device.
bool OpenAudioDevice();

}  // namespace fk
