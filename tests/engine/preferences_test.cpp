#include "engine/preferences.h"

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <fstream>
#include <functional>

#include "engine/files.h"
#include "engine/scope_exit.h"
#include "engine/temporary_folder.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

namespace fs = std::filesystem;
using testing::ElementsAre;

constexpr fs::perms kOwnerOnly = fs::perms::owner_read | fs::perms::owner_write;

class PreferencesFile : public EngineTest {
 public:
  // Past the limit a write fails as on a full disk, or kills the process unless SIGXFSZ is ignored.
  static void LimitFileSize(rlim_t bytes) {
    rlimit limit;
    getrlimit(RLIMIT_FSIZE, &limit);
    limit.rlim_cur = std::min(bytes, limit.rlim_max);
    setrlimit(RLIMIT_FSIZE, &limit);
  }

  const std::filesystem::path file = dataFolder() / "preferences.json";
  const std::string large = std::string(3'000'000, 'x');
};

TEST_F(PreferencesFile, KeepsValuesAcrossARestart) {
  Preferences::SetString("save", large);
  Preferences::SetInt("steps", -7);
  RestartEngine();
  EXPECT_TRUE(Preferences::GetString("save") == large);
  EXPECT_EQ(Preferences::GetInt("steps"), -7);
  EXPECT_EQ(Preferences::GetInt("save", 3), 3);

  Preferences::DeleteAll();
  RestartEngine();
  EXPECT_FALSE(Preferences::HasKey("steps"));
}

TEST_F(PreferencesFile, SurvivesAFullDiskAndAKillInMidWrite) {
  Preferences::SetString("save", "old");
  ASSERT_TRUE(Preferences::Flush());
  const auto before = ReadFile(file);
  Preferences::SetString("save", large);
  const auto flushWithLimit = [&](void (*onSignal)(int)) {
    const ScopeExit restore([old = signal(SIGXFSZ, onSignal)] {
      signal(SIGXFSZ, old);
      LimitFileSize(RLIM_INFINITY);
    });
    LimitFileSize(large.size() / 2);
    return Preferences::Flush();
  };

  EXPECT_EXIT(flushWithLimit([](int) { raise(SIGKILL); }), testing::KilledBySignal(SIGKILL), "");
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_FALSE(flushWithLimit(SIG_IGN));
  EXPECT_TRUE(Logged("Could not write"));
  EXPECT_EQ(ReadFile(file), before);
  EXPECT_TRUE(Preferences::Flush());
  EXPECT_NE(ReadFile(file), before);
}

// A file past the size that a start reads would stop the next start: it is never written, and the old one stays.
TEST_F(PreferencesFile, AreNeverWrittenTooLargeToBeReadAgain) {
  Preferences::SetString("save", "old");
  ASSERT_TRUE(Preferences::Flush());
  const auto before = ReadFile(file);
  Preferences::SetString("save", std::string((std::size_t{32} << 20) - 10, 'x'));
  EXPECT_FALSE(Preferences::Flush());
  EXPECT_TRUE(Logged("would be too large to be read again"));
  EXPECT_EQ(ReadFile(file), before);
  // The quit tries once more.
  RestartEngine();
  EXPECT_TRUE(Logged("would be too large to be read again"));
  EXPECT_EQ(Preferences::GetString("save"), "old");

  // Just below the limit it is written, and read.
  Preferences::SetString("save", std::string((std::size_t{32} << 20) - 100, 'x'));
  EXPECT_TRUE(Preferences::Flush());
  RestartEngine();
  EXPECT_EQ(Preferences::GetString("save").size(), (std::size_t{32} << 20) - 100);
}

TEST_F(PreferencesFile, IsSetAsideWhenItCannotBeUnderstood) {
  for (const char* damaged : {"{\"save\": \"abc", "[]"}) {
    RestartEngine();
    ASSERT_FALSE(WriteFileAtomically(file, damaged));
    // As an older version left it.
    fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
    EXPECT_FALSE(Preferences::HasKey("save"));
    Preferences::SetInt("new", 1);
  }
  EXPECT_EQ(ReadFile(file.string() + ".unreadable-1"), "{\"save\": \"abc");
  EXPECT_EQ(ReadFile(file.string() + ".unreadable-2"), "[]");
  for (const char* copy : {".unreadable-1", ".unreadable-2"}) {
    EXPECT_EQ(fs::status(file.string() + copy).permissions(), kOwnerOnly) << copy;
  }
}

// Running as root, which reads a file of any mode, the test puts a folder, a link or a pipe where the file should be:
// each fails the read as a file at mode 000 does for its non-root owner. So does a file that another user owns.
TEST_F(PreferencesFile, ThatCannotBeReadStopsTheStartNamingItAndIsLeftAsItIs) {
  const TemporaryFolder elsewhere;
  std::ofstream(elsewhere.path() / "save") << R"({"prefs": "someone else's"})";
  const auto makeFolder = [this] { fs::create_directory(file); };
  const auto makeLink = [&] { fs::create_symlink(elsewhere.path() / "save", file); };
  const auto makePipe = [this] { mkfifo(file.c_str(), 0600); };
  // Left by another user while others could write to the folder: readable, and still no save of the player's.
  const auto makeForeign = [this] {
    std::ofstream(file) << R"({"prefs": "planted"})";
    fs::permissions(file, fs::perms::all);
    ASSERT_EQ(chown(file.c_str(), 65534, 65534), 0);
  };
  const struct {
    const char* what;
    std::function<void()> make;
    std::string reason;
  } kCases[] = {
      {"a folder", makeFolder, "it is not a regular file"},
      {"a link", makeLink, "a link stands there"},
      {"a pipe", makePipe, "it is not a regular file"},
      {"another user's file", makeForeign, "it belongs to another user"},
  };
  for (const auto& [what, make, reason] : kCases) {
    RestartEngine();
    fs::remove_all(file);
    make();
    ASSERT_FALSE(WriteFileAtomically(file.string() + ".tmp-Killed", "{"));
    const std::string expected = fmt::format("cannot read {}: {}", file.string(), reason);
    EXPECT_THAT([] { Preferences::Open(); }, testing::ThrowsMessage<std::runtime_error>(testing::HasSubstr(expected)))
        << what;
    EXPECT_THROW(Preferences::GetString("prefs"), std::runtime_error) << what;
    EXPECT_TRUE(Preferences::Flush()) << what;
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataFolder())) names.push_back(entry.path().filename());
    EXPECT_THAT(names, testing::UnorderedElementsAre("preferences.json", "preferences.json.tmp-Killed")) << what;
  }
  EXPECT_EQ(ReadFile(elsewhere.path() / "save"), R"({"prefs": "someone else's"})");
  fs::remove_all(file);
}

// It holds the player's device id. A write goes to a file of its own first, so that nothing left in the way, by a
// kill or by anyone else, can stop the saving; and one that fails leaves nothing behind.
TEST_F(PreferencesFile, IsReadableByItsOwnerAloneAndWrittenPastWhatIsInTheWay) {
  const auto folderHolds = [this] {
    std::vector<std::string> names;
    for (const auto& entry : fs::directory_iterator(dataFolder())) {
      if (entry.path().filename().string().starts_with("preferences")) names.push_back(entry.path().filename());
    }
    std::ranges::sort(names);
    return names;
  };
  Preferences::SetString("save", "old");
  ASSERT_TRUE(Preferences::Flush());
  fs::permissions(file, fs::perms::group_read | fs::perms::others_read, fs::perm_options::add);
  fs::create_directory(file.string() + ".tmp");
  for (const char* value : {"new", "newer"}) {
    Preferences::SetString("save", value);
    EXPECT_TRUE(Preferences::Flush());
    EXPECT_EQ(fs::status(file).permissions(), kOwnerOnly);
  }
  // What a write that was killed leaves goes at the next start.
  ASSERT_FALSE(WriteFileAtomically(file.string() + ".tmp-Killed", "{\"save\""));
  RestartEngine();
  EXPECT_EQ(Preferences::GetString("save"), "newer");
  EXPECT_THAT(folderHolds(), ElementsAre("preferences.json", "preferences.json.tmp"));

  fs::remove(file);
  fs::create_directory(file);
  Preferences::SetString("save", "lost");
  EXPECT_FALSE(Preferences::Flush());
  EXPECT_TRUE(Logged("Could not write"));
  EXPECT_THAT(folderHolds(), ElementsAre("preferences.json", "preferences.json.tmp"));
  // So that the flush at the end succeeds.
  fs::remove(file);
}

}  // namespace
}  // namespace fk
