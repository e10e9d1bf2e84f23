#include "engine/temporary_folder.h"

#include "engine/random.h"

namespace fk {

TemporaryFolder::TemporaryFolder() : path_(std::filesystem::temp_directory_path() / ("fendrake-" + RandomId())) {
  // The user's own, as a data folder must be.
  std::filesystem::create_directory(path_);
  std::filesystem::permissions(path_, std::filesystem::perms::owner_all);
}

TemporaryFolder::~TemporaryFolder() {
  std::error_code ignored;
  std::filesystem::remove_all(path_, ignored);
}

}  // namespace fk
