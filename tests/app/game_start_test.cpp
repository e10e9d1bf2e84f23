#include <filesystem>
#include <map>
#include <stdexcept>

#include "app/game.h"
#include "records/user_info.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

namespace fs = std::filesystem;

// What the data folder holds, with each file's size and time of writing.
std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> Contents(const fs::path& folder) {
  std::map<std::string, std::pair<std::uintmax_t, fs::file_time_type>> contents;
  for (const auto& entry : fs::directory_iterator(folder)) {
    contents[entry.path().filename()] = {entry.is_regular_file() ? entry.file_size() : 0, entry.last_write_time()};
  }
  return contents;
}

class GameStart : public GameTest {};

// A save that is there and cannot be read was taken for a new player's, and the game went on with a new account. The
// test runs as root, which reads a file of any mode, so a folder in the file's place stands for a file at mode 000.
TEST_F(GameStart, StopsAndChangesNothingWhenTheSaveOrThePhoneCannotBeRead) {
  LaunchAsPlayer();
  const std::optional<std::string> deviceId = AllPersistentInfo::instance().userInfo->deviceId;
  ASSERT_TRUE(deviceId);
  for (const char* name : {"preferences.json", "phone.json"}) {
    RestartEngine();
    const fs::path file = dataFolder() / name, aside = dataFolder() / "aside";
    ASSERT_TRUE(fs::exists(file)) << name;
    fs::rename(file, aside);
    fs::create_directory(file);
    const auto before = Contents(dataFolder());
    EXPECT_THAT([] { PrepareGame({.seed = 1}); },
                testing::ThrowsMessage<std::runtime_error>(
                    testing::HasSubstr(fmt::format("cannot read {}: it is not a regular file", file.string()))));
    EXPECT_EQ(EmbeddedBackend(), nullptr) << name;
    RestartEngine();
    EXPECT_EQ(Contents(dataFolder()), before) << name;
    fs::remove(file);
    fs::rename(aside, file);
  }
  Relaunch();
  EXPECT_EQ(AllPersistentInfo::instance().userInfo->deviceId, deviceId);
}

}  // namespace
}  // namespace fk
