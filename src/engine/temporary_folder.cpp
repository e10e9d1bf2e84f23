#include "engine/temporary_folder.h"

#include "engine/random.h"

namespace fk {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / ("fendrake-" + RandomId())) {
  std::filesystem::create_directory(path_);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fk
