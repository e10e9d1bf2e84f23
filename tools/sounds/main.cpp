// fendrake-sounds FOLDER SCORE...: writes a WAV file into the folder for every sound of the scores.
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include <fmt/format.h>

#include "tools/sounds/synthesiser.h"

// Reads all the scores before it writes anything, so a mistake in any of them leaves the folder
// untouched. Scores are read in the order given, since later ones may use voices of earlier ones.
// Each sound is then synthesised and saved under its own path, with folders made as needed.
int main(int argc, char** argv) try {
  if (argc < 3) throw std::runtime_error("usage: fendrake-sounds FOLDER SCORE...");
  fk::sounds::Score score;
  for (int i = 2; i < argc; ++i) score.Read(argv[i]);
  for (const fk::sounds::Sound& sound : score.sounds) {
    const std::filesystem::path file = std::filesystem::path(argv[1]) / (sound.path + ".wav");
    std::filesystem::create_directories(file.parent_path());
    if (!(std::ofstream(file, std::ios::binary) << Synthesise(sound) << std::flush)) {
      throw std::runtime_error("cannot write " + file.string());
    }
  }
  return EXIT_SUCCESS;
} catch (const std::exception& error) {
  fmt::print(stderr, "fendrake-sounds: {}\n", error.what());
  return EXIT_FAILURE;
}
