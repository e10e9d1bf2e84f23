// How the game comes by the secret that its backend asks of every call.
#include <cstdlib>
#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>

#include "app/game.h"
#include "backend/backend_api.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "protocol/backend_secret.h"
#include "server/backend.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using testing::AllOf;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class GameBackendSecret : public EngineTest {
 protected:
  GameBackendSecret() { unsetenv(protocol::kSecretVariable); }
  ~GameBackendSecret() override { unsetenv(protocol::kSecretVariable); }

  static Settings& settings() { return Singleton<Settings>(); }
  static std::string given() { return BackendAPI::instance().azureWebApp.secret; }

  // Readable by its owner alone unless a mode is given.
  void Write(const std::string& text,
             std::filesystem::perms mode = std::filesystem::perms::owner_read | std::filesystem::perms::owner_write) {
    std::ofstream(file) << text;
    std::filesystem::permissions(file, mode);
  }

  const std::string secret = std::string(32, '0') + std::string(32, 'f');
  const std::filesystem::path file = dataFolder() / "server.secret";
};

TEST_F(GameBackendSecret, TheEmbeddedBackendHandsItToTheGame) {
  PrepareGame();
  ASSERT_NE(EmbeddedBackend(), nullptr);
  EXPECT_FALSE(EmbeddedBackend()->secret().empty());
  EXPECT_EQ(given(), EmbeddedBackend()->secret());
}

TEST_F(GameBackendSecret, APortOnThisMachineIsReachedWithTheSecretInItsFileOrTheEnvironment) {
  settings().backendHost = "http://127.0.0.1:1";
  EXPECT_THAT([] { PrepareGame(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("backend.secret_file"), HasSubstr("FENDRAKE"))));

  setenv(protocol::kSecretVariable, secret.c_str(), 1);
  PrepareGame();
  EXPECT_EQ(EmbeddedBackend(), nullptr);
  EXPECT_EQ(given(), secret);

  // The file, when one is named, comes first.
  RestartEngine();
  settings().backendHost = "http://127.0.0.1:1";
  Write(std::string(64, 'b') + "\n");
  settings().backendSecretFile = file.string();
  PrepareGame();
  EXPECT_EQ(given(), std::string(64, 'b'));
}

// The start stops, and says which file and how to mend it, rather than use a secret that others may have read, and so
// the player's account with it. What the file holds is not shown.
TEST_F(GameBackendSecret, AFileThatOthersMayReadOrThatIsALinkStopsTheStart) {
  settings().backendHost = "http://127.0.0.1:1";
  // Even where the environment holds a good one: the file that was named comes first.
  setenv(protocol::kSecretVariable, secret.c_str(), 1);
  Write(std::string(64, 'b') + "\n", std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                                         std::filesystem::perms::group_read | std::filesystem::perms::others_read);
  settings().backendSecretFile = file.string();
  EXPECT_THAT([] { PrepareGame(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file.string()), HasSubstr("chmod 600 " + file.string()),
                                                      Not(HasSubstr(std::string(64, 'b'))), Not(HasSubstr(secret)))));
  EXPECT_TRUE(settings().backendSecret.empty());

  const std::filesystem::path link = dataFolder() / "secret.link";
  std::filesystem::permissions(file, std::filesystem::perms::owner_read);
  std::filesystem::create_symlink(file, link);
  settings().backendSecretFile = link.string();
  EXPECT_THAT([] { PrepareGame(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(link.string()), HasSubstr("link"))));

  settings().backendSecretFile = file.string();
  PrepareGame();
  EXPECT_EQ(given(), std::string(64, 'b'));
}

// The backend makes 64 hexadecimal digits; a shorter secret is one that someone chose.
TEST_F(GameBackendSecret, AShortSecretIsRefusedWhereverItComesFrom) {
  const std::string shortSecret = secret.substr(1);
  settings().backendHost = "http://127.0.0.1:1";
  setenv(protocol::kSecretVariable, shortSecret.c_str(), 1);
  EXPECT_THAT([] { PrepareGame(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr("FENDRAKE_BACKEND_SECRET"), HasSubstr("63 characters"),
                                                      Not(HasSubstr(shortSecret)))));

  Write("0a1b2c\n");
  settings().backendSecretFile = file.string();
  EXPECT_THAT([] { PrepareGame(); },
              ThrowsMessage<std::runtime_error>(AllOf(HasSubstr(file.string()), HasSubstr("fewer than 64"))));
}

// Only its owner can reach a socket in the backend's data folder, which the backend checks in place of a secret.
TEST_F(GameBackendSecret, ASocketNeedsNone) {
  settings().backendHost = "unix:" + (dataFolder() / "backend.socket").string();
  settings().backendSecretFile = (dataFolder() / "absent").string();
  PrepareGame();
  EXPECT_EQ(EmbeddedBackend(), nullptr);
  EXPECT_TRUE(settings().backendSecret.empty());
}

}  // namespace
}  // namespace fk
