/*
 * Finds WAV files in the asset folder and works out their length from the header, without reading
 * the samples. ReadAudioClip does the parsing, and both the lookup of one path and the listing of
 * a folder go through it. It steps from chunk to chunk, and needs the format before the samples to
 * turn a byte count into seconds.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cstdint>
#include <fstream>
#include <utility>

#include "engine/application.h"
#include "engine/resources.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

constexpr char kExtension[] = ".wav";

fs::path SoundsFolder() { return Application::assetFolder() / "sounds"; }

std::string ReadBytes(std::istream& in, std::size_t count) {
  std::string bytes(count, '\0');
  in.read(bytes.data(), static_cast<std::streamsize>(count));
  return bytes;
}

// Least significant byte first.
std::uint32_t ReadNumber(std::istream& in) {
  std::uint32_t number = 0;
  int shift = 0;
  // The shift grows by 8 for each byte, so the bytes 0x10 0x27 0 0 give 0x2710, which is 10000.
  for (const unsigned char byte : ReadBytes(in, 4)) number |= std::uint32_t{byte} << std::exchange(shift, shift + 8);
  return number;
}

}  // namespace

std::shared_ptr<AudioClip> ReadAudioClip(const fs::path& file) {
  // The encoding, the channels and the sample rate come before the bytes a second.
  constexpr int kByteRateOffset = 8;

  std::ifstream in(file, std::ios::binary);
  const std::string header = ReadBytes(in, 12);
  // A missing or short file leaves zero bytes in the header and fails here too.
  if (!header.starts_with("RIFF") || !header.ends_with("WAVE")) return nullptr;

  std::uint32_t bytesPerSecond = 0;
  for (;;) {
    const std::string chunk = ReadBytes(in, 4);
    const std::streamoff size = ReadNumber(in);
    // Running out of chunks ends the loop here, with no samples found.
    if (!in) return nullptr;
    const std::streamoff start = in.tellg();
    if (chunk == "fmt ") bytesPerSecond = ReadNumber(in.ignore(kByteRateOffset));
    if (chunk == "data") {
      if (bytesPerSecond == 0) return nullptr;
      // The size in the header may claim more than the file holds, so the smaller counts.
      const std::streamoff stored = std::min(size, std::streamoff(in.seekg(0, std::ios::end).tellg()) - start);
      return std::make_shared<AudioClip>(AudioClip{file.stem(), file, static_cast<double>(stored) / bytesPerSecond});
    }
    // Chunks are padded to an even length: one of 5 bytes starting at 20 is followed by the next
    // at 26.
    in.seekg(start + size + size % 2);
  }
}

std::shared_ptr<AudioClip> FindAudioClip(std::string_view path) {
  return ReadAudioClip(SoundsFolder() / (std::string(path) + kExtension));
}

std::shared_ptr<AudioClip> LoadAudioClip(std::string_view path) {
  std::shared_ptr<AudioClip> clip = FindAudioClip(path);
  if (!clip) Resources::LogMissing(path);
  return clip;
}

std::vector<std::shared_ptr<AudioClip>> LoadAudioClips(std::string_view folder) {
  std::vector<std::shared_ptr<AudioClip>> clips;
  // With an error code, a folder that cannot be opened gives an empty list instead of an
  // exception.
  std::error_code missingFolder;
  for (const auto& entry : fs::recursive_directory_iterator(SoundsFolder() / folder, missingFolder)) {
    if (entry.path().extension() != kExtension) continue;
    if (auto clip = ReadAudioClip(entry.path())) clips.push_back(std::move(clip));
  }
  // Directories are listed in no particular order.
  std::ranges::sort(clips, {}, &AudioClip::file);
  return clips;
}

}  // namespace fk
