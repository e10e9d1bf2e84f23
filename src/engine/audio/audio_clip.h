#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

// A WAV file of plain samples. Only its header is read until a device plays it.
struct AudioClip {
  std::string name;
  std::filesystem::path file;
  double seconds = 0;
};

// Null when the file is missing or is no such WAV file. The clip is named after the file, without the extension.
std::shared_ptr<AudioClip> ReadAudioClip(const std::filesystem::path& file);

// The packaged clip at a resource path, which is "sounds/PATH.wav" in the asset folder. A missing one gives null.
std::shared_ptr<AudioClip> FindAudioClip(std::string_view path);
// The same, with a warning for a missing one.
std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path);
// Those in and under a resource folder, sorted by path.
std::vector<std::shared_ptr<AudioClip>> LoadAudioClips(std::string_view folder);

}  // namespace fk
