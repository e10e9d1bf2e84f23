// How the game comes by the secret that its backend asks of every call.
#include <fstream>
#include <stdexcept>

#include <gmock/gmock.h>

#include "app/game.h"
#include "backend/backend_api.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "server/backend.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;
using GameBackendSecret = EngineTest;

TEST_F(GameBackendSecret, TheEmbeddedBackendHandsItToTheGame) {
  PrepareGame();
  ASSERT_NE(EmbeddedBackend(), nullptr);
  EXPECT_FALSE(EmbeddedBackend()->secret().empty());
  EXPECT_EQ(BackendAPI::instance().azureWebApp.secret, EmbeddedBackend()->secret());
}

TEST_F(GameBackendSecret, AnotherBackendOnThisMachineIsReachedWithTheSecretInItsFile) {
  Settings& settings = Singleton<Settings>();
  settings.backendHost = "http://127.0.0.1:1";
  EXPECT_THAT([] { PrepareGame(); }, ThrowsMessage<std::runtime_error>(HasSubstr("backend.secret_file")));

  settings.backendSecretFile = (dataFolder() / "server.secret").string();
  std::ofstream(settings.backendSecretFile) << "0a1b2c\n";
  PrepareGame();
  EXPECT_EQ(EmbeddedBackend(), nullptr);
  EXPECT_EQ(BackendAPI::instance().azureWebApp.secret, "0a1b2c");
}

}  // namespace
}  // namespace fk
