/*
 * Takes locks on temporary folders and checks when DataFolderLock refuses and what its message
 * says. The constructor makes the folder and takes the lock, or throws std::runtime_error, and
 * destroying the object releases the lock. A refusal names the holder from the text in the lock
 * file, so two of the tests put a link or a text of their own there.
 */
#include "protocol/data_folder_lock.h"

#include <unistd.h>

#include <fstream>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <gmock/gmock.h>

#include "engine/files.h"
#include "engine/temporary_folder.h"

namespace fk::protocol {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

TEST(DataFolderLock, OneProgramAtATimeUsesADataFolderAndARefusalNamesIt) {
  const TemporaryFolder folder;
  const std::filesystem::path data = folder.path() / "not" / "yet";
  // In an optional, so that reset() can release the lock in the middle of the test. Neither of the
  // last two folders of the path exists yet, and the constructor must make both.
  std::optional<DataFolderLock> server(std::in_place, data, "fendrake-server");
  const std::string holder = fmt::format("is in use by fendrake-server (process {})", getpid());
  // Both locks belong to this one process, so the refusal must also work between two objects of
  // the same program.
  EXPECT_THAT([&] { DataFolderLock game(data, "fendrake"); }, ThrowsMessage<std::runtime_error>(HasSubstr(holder)));
  EXPECT_THAT([&] { DataFolderLock another(data, "fendrake-server"); },
              ThrowsMessage<std::runtime_error>(HasSubstr(holder)));

  server.reset();
  std::optional<DataFolderLock> game(std::in_place, data, "fendrake");
  // The new holder has replaced the former one's name in what a refusal reports.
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

// Another user made the folder first, in a place where all may make folders, and put links into it.
TEST(DataFolderLock, RefusesAFolderThatAnotherUserCouldWriteToAndWritesThroughNoLink) {
  namespace fs = std::filesystem;
  const TemporaryFolder shared, home;
  const fs::path bashrc = home.path() / ".bashrc";
  std::ofstream(bashrc) << "the user's own";
  const fs::path data = shared.path() / "data";
  fs::create_directory(data);
  fs::create_symlink(bashrc, data / "lock");

  fs::permissions(data, fs::perms::all);
  // The folder's mode is judged before the link in it: both are wrong here, and the message names
  // the folder.
  EXPECT_THAT([&] { DataFolderLock lock(data, "fendrake"); },
              ThrowsMessage<std::runtime_error>(HasSubstr(
                  fmt::format("the data folder {} is not safe to use: other users may write", data.string()))));
  if (geteuid() == 0) {
    fs::permissions(data, fs::perms::owner_all);
    ASSERT_EQ(chown(data.c_str(), 4321, 4321), 0);
    EXPECT_THAT([&] { DataFolderLock lock(data, "fendrake"); },
                ThrowsMessage<std::runtime_error>(HasSubstr("is not safe to use: it belongs to another user")));
    // Root owns the folder again, or the check of the link below would be refused for the owner
    // instead.
    ASSERT_EQ(chown(data.c_str(), 0, 0), 0);
  }
  // Even in the user's own folder a link is not followed.
  fs::permissions(data, fs::perms::owner_all);
  EXPECT_THAT([&] { DataFolderLock lock(data, "fendrake"); },
              ThrowsMessage<std::runtime_error>(HasSubstr("lock: a link stands there")));
  EXPECT_EQ(ReadFile(bashrc), "the user's own");
}

TEST(DataFolderLock, ShowsOnlyAProgramNameAndANumberOfWhatTheLockFileSays) {
  const TemporaryFolder folder;
  const std::filesystem::path data = folder.path() / "data";
  // Held for the whole test, so each further attempt is refused and has to report what the file
  // says at that moment.
  const DataFolderLock held(data, "fendrake");
  const struct {
    std::string written;
    std::string shown;
  } kCases[] = {
      {"fendrake-server (process 42)\n", "in use by fendrake-server (process 42)"},
      {"fendrake (process 7) and more\n", "in use by fendrake (process 7)"},
      {"\x1b]2;owned\x07 (process 1)", "in use by another copy of the game or of fendrake-server"},
      {"run rm -rf ~ now (process 1)", "in use by another copy of the game or of fendrake-server"},
      {"fendrake (process -5)", "in use by another copy of the game or of fendrake-server"},
      {"fendrake (process 12", "in use by another copy of the game or of fendrake-server"},
      {"", "in use by another copy of the game or of fendrake-server"},
  };
  // A plain name and a process number in closed parentheses are quoted up to the parenthesis, so
  // "and more" is dropped. Control characters, spaces in the name, -5, a missing parenthesis or an
  // empty file lead to the general text.
  for (const auto& [written, shown] : kCases) {
    std::ofstream(data / DataFolderLock::kFileName, std::ios::trunc) << written;
    try {
      DataFolderLock second(data, "fendrake");
      ADD_FAILURE() << "taken twice";
    } catch (const std::runtime_error& refusal) {
      EXPECT_THAT(refusal.what(), testing::EndsWith(shown)) << written;
    }
  }
}

}  // namespace
}  // namespace fk::protocol
