// fendrake-challenges FILE: writes the built-in catalogue in the form that the backend serves.
#include <exception>
#include <filesystem>
#include <fstream>
#include <iostream>

#include <nlohmann/json.hpp>

#include "challenges/challenges_provider.h"
#include "engine/singleton.h"

int main(int argc, char** argv) {
  // Wrong usage returns 2, which sets it apart from a failed write, 1.
  if (argc != 2) {
    std::cerr << "usage: fendrake-challenges FILE\n";
    return 2;
  }
  // A bare file name has no parent folder; made absolute it has one to pass to create_directories.
  const std::filesystem::path path = std::filesystem::absolute(argv[1]);
  try {
    const nlohmann::ordered_json pack{{"version", fk::ChallengesProvider::kVersion},
                                      {"challengesJSON", fk::ChallengesProvider::AllChallengesIniterTEMP()}};
    fk::DestroyAllSingletons();

    std::filesystem::create_directories(path.parent_path());
    std::ofstream file(path);
    // std::endl flushes, so a write that fails on the way to the disk is noticed before success is
    // returned.
    if (file << pack << std::endl) return 0;
  } catch (const std::exception& error) {
    std::cerr << error.what() << '\n';
  }
  std::cerr << "cannot write " << path << '\n';
  return 1;
}
