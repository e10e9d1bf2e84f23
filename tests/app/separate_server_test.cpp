// The game and its driver against a backend of its own on a port, as fendrake-server runs: that backend keeps the
// machine's time, however the driver steps the game's clock.
#include <algorithm>
#include <filesystem>
#include <optional>

#include "app/driver/command_line.h"
#include "backend/backend_api.h"
#include "dialogs/dialogs_manager.h"
#include "engine/clock.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "platform/settings.h"
#include "scenes/scenes.h"
#include "server/backend.h"
#include "tests/support/game_test.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

// Made before the game and gone after it, on the machine's clock or on one that is off from it by `off`.
class SeparateServer {
 public:
  explicit SeparateServer(Ticks off) {
    server_.emplace(server::BackendOptions{
        .dataFolder = folder_.path() / "data",
        .contentFolder = FENDRAKE_SOURCE_DIR "/content",
        .port = 0,
        .seed = 1,
        .clock = [off] { return Clock::MachineUtc().ticks + off; },
        .log = [](const std::string&) {},
    });
    server_->Start();
  }

  // As the game is started with backend.host and the server's secret. The phone's clock is set right at first, as a
  // player's would be, and then stepped on by the test, ahead of the server's, as the driver does.
  void PointTheGameAtIt() const {
    Settings& settings = Singleton<Settings>();
    settings.backendHost = server_->address();
    settings.backendSecret = server_->secret();
    Clock& clock = Singleton<Clock>();
    clock.StepFrom({std::max(clock.TrueUtc().ticks, Clock::MachineUtc().ticks)});
  }

 private:
  TemporaryFolder folder_;
  std::optional<server::Backend> server_;
};

class GameOnASeparateServer : protected SeparateServer, public GameTest {
 protected:
  explicit GameOnASeparateServer(Ticks off = 0) : SeparateServer(off), GameTest({}, [this] { PointTheGameAtIt(); }) {}
};

// Before, the game signed with its own stepped clock: the purchase after the first four minutes of waiting was refused,
// and the player read "Not let in", as if the secret were wrong.
TEST_F(GameOnASeparateServer, PlaysForMinutesWithPurchasesAndAgreesWithIt) {
  LaunchAsPlayer();
  Play(R"play(home
          wait 240
          tap AddMutagens
          wait Offer3/Card/Buy
          tap Offer3/Card/Buy
          wait "Pay (test)"
          tap "Pay (test)"
          wait 1
          home
          wait 300
          tap AddCoins
          wait Offer2/Card/Buy
          tap Offer2/Card/Buy
          wait 1
          home
          clock skew -600
          wait 60
          clock right
          wait 120
          expect backend)play");
  EXPECT_FALSE(Logged("does not take this game's secret"));
  EXPECT_FALSE(Logged("too far apart"));
  EXPECT_THAT(DialogsManager::instance().activeDialogs(), testing::IsEmpty());
  EXPECT_EQ(BackendAPI::instance().errorCount, 0);
}

// Time that passes for the game and not for the backend would only set the phone's clock apart from it.
TEST_F(GameOnASeparateServer, RefusesClockStepsThatTheServerCannotFollow) {
  Launch();
  for (const char* step : {"clock +86400", "clock -60", "clock 2026-01-01"}) {
    EXPECT_THAT([&] { Play(step); }, ThrowsMessage<CommandFailure>(HasSubstr("keeps this machine's time"))) << step;
  }
  Play("clock skew -60\nclock right\nexpect backend");
}

class GameOnAServerWhoseClockIsAhead : public GameOnASeparateServer {
 protected:
  GameOnAServerWhoseClockIsAhead() : GameOnASeparateServer(10 * kTicksPerMinute) {}
};

TEST_F(GameOnAServerWhoseClockIsAhead, IsToldToCheckTheClockNotTheSecret) {
  Scenes::Load("MenuScene");
  ASSERT_TRUE(StepUntil([] { return !DialogsManager::instance().activeDialogs().empty(); }));
  Play(fmt::format("expect \"{}\"", Translate("DIALOG_CALL_TIME_OFF_SUBTITLE")));
  Play(fmt::format("expect \"{}\"", Translate("DIALOG_CALL_TIME_OFF_TEXT")));
  Play(fmt::format("expect not \"{}\"", Translate("DIALOG_WRONG_SECRET_TITLE")));
  EXPECT_TRUE(Logged("too far apart"));
}

}  // namespace
}  // namespace fk
