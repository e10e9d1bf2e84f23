/*
 * Serves clips by name from a list in memory, and fills that list on demand or a folder at a time.
 * GetSound searches the list first and then goes through LoadSound, which appends what it finds.
 * LoadSounds starts the list afresh.
 */
#include "ui/audio_loader.h"

#include <algorithm>
#include <set>
#include <string_view>

#include "engine/application.h"
#include "engine/log.h"
#include "engine/resources.h"
#include "engine/singleton.h"
#include "engine/text.h"

namespace fk::qrvPlugin::Audio {
namespace {

constexpr std::string_view kExtensions[] = {".wav", ".mp3", ".ogg", ".aif", ".mod", ".it", ".s3m", ".xm"};

// With the error code, a missing folder gives an empty set instead of an exception. Extensions are
// compared in lower case, so "Hit.WAV" counts, and the set puts the names in sorted order.
std::set<std::string> SoundFilesIn(const std::filesystem::path& folder) {
  std::set<std::string> names;
  std::error_code missingFolder;
  for (const auto& entry : std::filesystem::directory_iterator(folder, missingFolder)) {
    const std::string extension = ToLowerAscii(entry.path().extension().string());
    if (std::ranges::count(kExtensions, extension)) names.insert(entry.path().filename());
  }
  return names;
}

}  // namespace

AudioLoader::AudioLoader() : streamingAssetsFolder(Application::assetFolder() / "streaming") {}

AudioLoader& AudioLoader::instance() { return Singleton<AudioLoader>(); }

std::shared_ptr<AudioClip> AudioLoader::GetSound(const std::string& soundName) {
  const auto cached = std::ranges::find(sounds_, soundName, &AudioClip::name);
  if (cached != sounds_.end()) return *cached;
  if (!forceMissingAudioLoad) return nullptr;
  // Resources come first, so a packaged clip hides a loose file of the same name. A miss is not
  // remembered: the next request searches and logs again.
  for (const bool streamingAssets : {false, true}) {
    if (auto clip = LoadSound(soundName, streamingAssets)) return clip;
  }
  Resources::LogMissing(soundName);
  return nullptr;
}

std::shared_ptr<AudioClip> AudioLoader::LoadSound(const std::string& name, bool streamingAssets) {
  const auto clip = streamingAssets ? ReadAudioClip(streamingAssetsFolder / name) : FindAudioClip(name);
  if (!clip) return nullptr;
  // GetSound compares this field with the requested name, so the clip must carry exactly that name
  // to be found again.
  clip->name = name;
  return sounds_.emplace_back(clip);
}

void AudioLoader::LoadSounds(const std::string& relativePath, bool streamingAssets) {
  if (streamingAssets) {
    // Clips that a source still holds survive this, because ownership is shared.
    sounds_.clear();
    for (const std::string& name : SoundFilesIn(streamingAssetsFolder.string() + relativePath)) LoadSound(name, true);
  } else {
    sounds_ = LoadAudioClips(relativePath);
  }
  if (!showDebugInfo) return;
  LogInfo("Loaded sounds : {}", sounds_.size());
  for (const auto& clip : sounds_) LogInfo("{}", clip->name);
}

}  // namespace fk::qrvPlugin::Audio
