#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace fk {

// One file of the models folder, and where the game finds what is made from it.
struct ModelSource {
  enum class Kind { Monster, Companion, Chest };

  Kind kind;
  std::filesystem::path file;
  // The resource folder with its template, its clips and its icons: "Monsters/007".
  std::string folder;

  std::string TemplatePath() const;
};

// The monsters, then the companions, then the chests, each by rising id.
std::vector<ModelSource> ListModels(const std::filesystem::path& modelsFolder);

// Registers the templates, clips and animator controllers of every model. A model is built when it is first asked for.
// Without an argument these are the packaged models.
void RegisterModels();
void RegisterModels(const std::filesystem::path& modelsFolder);

}  // namespace fk
