#include "protocol/data_folder_lock.h"

#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/temporary_folder.h"

namespace fk::protocol {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(DataFolderLock, OneProgramAtATimeUsesADataFolderAndARefusalNamesIt) {
  const TemporaryFolder folder;
  const std::filesystem::path data = folder.path() / "not" / "yet";
  std::optional<DataFolderLock> server(std::in_place, data, "fendrake-server");
  const std::string holder = fmt::format("is in use by fendrake-server (process {})", getpid());
  EXPECT_THAT([&] { DataFolderLock game(data, "fendrake"); }, ThrowsMessage<std::runtime_error>(HasSubstr(holder)));
  EXPECT_THAT([&] { DataFolderLock another(data, "fendrake-server"); },
              ThrowsMessage<std::runtime_error>(HasSubstr(holder)));

  server.reset();
  std::optional<DataFolderLock> game(std::in_place, data, "fendrake");
  EXPECT_THAT([&] { DataFolderLock server(data, "fendrake-server"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("in use by fendrake (process")));
  game.reset();
  EXPECT_NO_THROW(DataFolderLock next(data, "fendrake"));
}

TEST(DataFolderLock, RefusesAFolderThatCannotBeMade) {
  const TemporaryFolder folder;
  std::ofstream(folder.path() / "file") << "in the way";
  EXPECT_THAT([&] { DataFolderLock lock(folder.path() / "file" / "data", "fendrake"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("cannot write to the data folder")));
}

}  // namespace
}  // namespace fk::protocol
