#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

#include <gtest/gtest.h>

#include "engine/files.h"

namespace fk {

// Writes a mono sound that holds one level throughout, with a chunk of odd size ahead of its samples.
inline void WriteWavFile(const std::filesystem::path& file, double seconds, std::int16_t level = 0) {
  constexpr std::uint32_t kRate = 44100;
  const auto bytes = [](auto number) { return std::string(reinterpret_cast<const char*>(&number), sizeof number); };
  const auto chunk = [&](const char* name, const std::string& body) {
    return name + bytes(static_cast<std::uint32_t>(body.size())) + body + std::string(body.size() % 2, '\0');
  };
  std::string samples;
  for (int i = 0; i < seconds * kRate; ++i) samples += bytes(level);
  const std::string one = bytes(std::uint16_t{1});
  const std::string format =
      one + one + bytes(kRate) + bytes(2 * kRate) + bytes(std::uint16_t{2}) + bytes(std::uint16_t{16});
  ASSERT_FALSE(WriteFileAtomically(
      file, chunk("RIFF", "WAVE" + chunk("fmt ", format) + chunk("note", "odd") + chunk("data", samples))));
}

}  // namespace fk
