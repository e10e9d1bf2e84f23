#include "engine/preferences.h"

#include <signal.h>
#include <sys/resource.h>

#include "engine/files.h"
#include "engine/scope_exit.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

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

TEST_F(PreferencesFile, IsSetAsideWhenItCannotBeUnderstood) {
  for (const char* damaged : {"{\"save\": \"abc", "[]"}) {
    RestartEngine();
    ASSERT_FALSE(WriteFileAtomically(file, damaged));
    EXPECT_FALSE(Preferences::HasKey("save"));
    Preferences::SetInt("new", 1);
  }
  EXPECT_EQ(ReadFile(file.string() + ".unreadable-1"), "{\"save\": \"abc");
  EXPECT_EQ(ReadFile(file.string() + ".unreadable-2"), "[]");
}

}  // namespace
}  // namespace fk
