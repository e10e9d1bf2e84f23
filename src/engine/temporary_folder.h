#pragma once

#include <filesystem>

namespace fk {

// A new, empty folder that is deleted with all that is in it.
class TemporaryFolder {
 public:
  TemporaryFolder();
  // Takes over one that exists.
  explicit TemporaryFolder(std::filesystem::path path) : path_(std::move(path)) {}
  TemporaryFolder(const TemporaryFolder&) = delete;
  TemporaryFolder& operator=(const TemporaryFolder&) = delete;
  ~TemporaryFolder();

  const std::filesystem::path& path() const { return path_; }

 private:
  std::filesystem::path path_;
};

}  // namespace fk
