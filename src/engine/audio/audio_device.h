#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>
#include <vector>

struct Mix_Chunk;

namespace fk {

struct AudioClip;
class Voice;

// The sound card. Only audio sources use it, and it exists only once the program has asked for it.
class AudioDevice {
 public:
  AudioDevice();
  ~AudioDevice();

  bool isOpen() const { return sampleRate_ != 0; }
  // Decodes the clip, unless that was done before, so that playing it never loads.
  void Prepare(const AudioClip& clip) { Decoded(clip); }
  // The voice is mixed for as long as it is kept, and starts paused. Null when the clip cannot be played.
  std::shared_ptr<Voice> StartVoice(const AudioClip& clip, double delaySeconds);

 private:
  const Mix_Chunk* Decoded(const AudioClip& clip);
  static void Mix(void* device, std::uint8_t* stream, int bytes);

  int sampleRate_ = 0;
  std::map<std::filesystem::path, std::shared_ptr<Mix_Chunk>> decoded_;
  std::mutex mutex_;
  std::vector<std::weak_ptr<Voice>> voices_;
  std::vector<float> mix_;
};

}  // namespace fk
