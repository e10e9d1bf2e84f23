// The game beside a program of its own user that floods its embedded backend's socket with requests with bodies.
#include <thread>

#include <gmock/gmock.h>

#include "backend/backend_api.h"
#include "dialogs/dialogs_manager.h"
#include "protocol/backend_address.h"
#include "server/backend.h"
#include "tests/server/body_flood.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

using GameUnderAFloodOfBodies = GameTest;

// Before, such a flood killed the backend within a second, and the game with it.
TEST_F(GameUnderAFloodOfBodies, MakesThirtyPurchasesWhileTheBackendIsFloodedWithBodies) {
  LaunchAsPlayer();
  DialogsManager::instance().HideAllDialogs();
  BackendAPI& api = BackendAPI::instance();
  const std::filesystem::path socket = protocol::ParseBackendAddress(backend().address()).value().socket;
  int flooded = 0;
  std::jthread flood([&] { flooded = server::BodyFlood(socket).Run("GET /ncsi.txt HTTP/1.1", 48, 480); });
  ASSERT_TRUE(StepUntil([&] { return backend().HeldRequestBytes() > 0; }));
  int done = 0;
  for (int purchase = 0; purchase < 30; ++purchase) {
    api.BuyItem(fk::BuyItem{"other", 2, 1}, [&](const auto& answer) { done += answer->message == "ok"; });
  }
  ASSERT_TRUE(StepUntil([&] { return api.isIdle(); }));
  flood.join();
  EXPECT_GT(flooded, 0);
  EXPECT_EQ(done, 30);
  EXPECT_EQ(api.errorCount, 0);
  EXPECT_THAT(DialogsManager::instance().activeDialogs(), testing::IsEmpty());
  EXPECT_EQ(backend().HeldRequestBytes(), 0U);
}

}  // namespace
}  // namespace fk
