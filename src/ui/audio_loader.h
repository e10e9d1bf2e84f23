#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace fk::qrvPlugin::Audio {

// Finds clips by name and keeps them: packaged ones by resource path, and loose ones by their file name in the
// streaming-assets folder.
class AudioLoader {
 public:
  AudioLoader();
  static AudioLoader& instance();

  std::filesystem::path streamingAssetsFolder;
  // Logs the cache after LoadSounds.
  bool showDebugInfo = true;
  // Whether GetSound loads what is not in the cache.
  bool forceMissingAudioLoad = true;

  // From the cache, else the resources, else the streaming assets. Null when none has it.
  std::shared_ptr<AudioClip> GetSound(const std::string& soundName);
  // Adds the clip to the cache, if it is found.
  std::shared_ptr<AudioClip> LoadSound(const std::string& name, bool streamingAssets);
  // Replaces the cache with the clips of a folder.
  void LoadSounds(const std::string& relativePath = "", bool streamingAssets = false);

 private:
  std::vector<std::shared_ptr<AudioClip>> sounds_;
};

}  // namespace fk::qrvPlugin::Audio
