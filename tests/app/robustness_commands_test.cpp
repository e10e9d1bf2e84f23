// The driver's commands for the robustness harnesses: each must be able to fail, or a harness proves nothing.
#include <algorithm>
#include <fstream>
#include <optional>

#include "app/driver/command_line.h"
#include "backend/backend_api.h"
#include "engine/application.h"
#include "engine/clock.h"
#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/temporary_folder.h"
#include "platform/settings.h"
#include "records/user_info.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"
#include "tests/support/strangers_socket.h"
#include "ui/translation_manager.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::IsEmpty;
using testing::ThrowsMessage;

using RobustnessCommands = GameTest;

AllPersistentInfo& Store() { return AllPersistentInfo::instance(); }

TEST_F(RobustnessCommands, HomeLeadsBackFromADialogOverAnotherScreen) {
  LaunchAsPlayer();
  Play(R"(tap Crafting
          wait screen crafting
          tap AddCoins
          wait Close
          home
          expect screen main)");
}

TEST_F(RobustnessCommands, HomeFailsWhereTheOnlyWayOutQuitsTheGame) {
  LaunchAsPlayer();
  ASSERT_TRUE(backend().faults().Inject("AddUserCurrencies", server::Fault::ServerError, 3));
  Store().AddCurrencies(1, 0);
  Play(fmt::format("wait \"{}\"", Translate("DIALOG_BACKEND_FAIL_TITLE")));
  EXPECT_THAT([this] { Play("home"); }, ThrowsMessage<CommandFailure>(HasSubstr("quit")));
}

TEST_F(RobustnessCommands, AMissingTextFailsTheScriptUnlessItIsExpected) {
  Launch();
  Driver driver(log(), 1);
  EXPECT_EQ(Translate("NO_SUCH_TEXT"), "NO_SUCH_TEXT");
  EXPECT_EQ(Translate("NO_OTHER_TEXT"), "NO_OTHER_TEXT");
  EXPECT_EQ(driver.Execute("expect log \"NO_OTHER_TEXT\"")["ok"], true);
  EXPECT_THAT(driver.TakeMissingTexts(), ElementsAre(HasSubstr("NO_SUCH_TEXT")));
  EXPECT_THAT(driver.TakeMissingTexts(), IsEmpty());
  EXPECT_TRUE(Logged("NO_SUCH_TEXT"));
  EXPECT_TRUE(Logged("NO_OTHER_TEXT"));
}

TEST_F(RobustnessCommands, ExpectBackendNamesWhatDiffers) {
  LaunchAsPlayer();
  Play("expect backend");
  Store().currency1.SetIntValue(Store().currency1.intValue() + 7);
  Store().userInfo->cookieSlots += 2;
  EXPECT_THAT([this] { Play("expect backend"); },
              ThrowsMessage<CommandFailure>(AllOf(HasSubstr("coins"), HasSubstr("cookie slots"))));
  Play("expect not backend");
}

// A fendrake-server that runs beside the game, made here as that program makes it. It outlives the game's engine.
struct ServerBeside {
  // On its socket, or on a port; on a port the game may be given a secret that is not the server's.
  explicit ServerBeside(std::optional<int> port = {}, bool wrongSecret = false)
      : port(port), wrongSecret(wrongSecret) {}

  // At each start, since the settings start afresh with the engine. Such a server keeps the machine's time, so the
  // phone's clock is set right at first, and stepped on from there.
  void PointTheGameAtIt() {
    Clock& clock = Singleton<Clock>();
    clock.StepFrom({std::max(clock.TrueUtc().ticks, Clock::MachineUtc().ticks)});
    if (!server) {
      server = std::make_unique<server::Backend>(server::BackendOptions{
          .dataFolder = folder.path() / "server",
          .contentFolder = Application::shareFolder() / "content",
          .port = port,
          .seed = 1,
          .clock = [] { return Clock::MachineUtc().ticks; },
          .log = [](const std::string& line) { LogInfo("Server: {}", line); },
      });
      server->Start();
    }
    Settings& settings = Singleton<Settings>();
    settings.backendHost = server->address();
    settings.backendSecretFile = server->secretFile().string();
    if (wrongSecret) {
      settings.backendSecretFile = (folder.path() / "old.secret").string();
      std::ofstream(settings.backendSecretFile) << std::string(64, 'e') << "\n";
      std::filesystem::permissions(settings.backendSecretFile,
                                   std::filesystem::perms::owner_read | std::filesystem::perms::owner_write);
    }
  }

  const TemporaryFolder folder;
  const std::optional<int> port;
  const bool wrongSecret;
  std::unique_ptr<server::Backend> server;
};

class AnotherBackend : protected ServerBeside, public GameTest {
 protected:
  explicit AnotherBackend(std::optional<int> port = {}, bool wrongSecret = false)
      : ServerBeside(port, wrongSecret),
        GameTest({}, [beside = static_cast<ServerBeside*>(this)] { beside->PointTheGameAtIt(); }) {}
};

// As after the server was started again with a new secret, and the game still reads the old one.
class AnotherBackendWithAnotherSecret : public AnotherBackend {
 protected:
  AnotherBackendWithAnotherSecret() : AnotherBackend(0, true) {}
};

TEST_F(AnotherBackendWithAnotherSecret, TellsThePlayerThatTheGameIsNotLetIn) {
  ASSERT_GT(server->port(), 0);
  Scenes::Load("MenuScene");
  // The texts are there from the first frame on.
  Step();
  Play(fmt::format(R"(wait "{}"
                      expect "{}"
                      expect not "{}")",
                   Translate("DIALOG_WRONG_SECRET_TITLE"), Translate("DIALOG_WRONG_SECRET_TEXT"),
                   Translate("DIALOG_BACKEND_FAIL_TEXT")));
  EXPECT_TRUE(Logged("does not take this game's secret"));
  EXPECT_TRUE(Logged("not signed by the backend"));
}

// A program of another user on the socket that the game is pointed at, as after that user swapped it in for the
// player's own server in a folder that both may write to. The file at the name is the player's.
struct StrangerBeside {
  void PointTheGameAtIt() {
    if (!StrangersSocket::CanStart()) return;
    if (!stranger) stranger.emplace(folder.path() / "backend.socket", StrangersSocket::File::Ours);
    Singleton<Settings>().backendHost = "unix:" + (folder.path() / "backend.socket").string();
  }

  const TemporaryFolder folder;
  std::optional<StrangersSocket> stranger;
};

class StrangerOnTheSocket : protected StrangerBeside, public GameTest {
 protected:
  StrangerOnTheSocket() : GameTest({}, [beside = static_cast<StrangerBeside*>(this)] { beside->PointTheGameAtIt(); }) {}
};

TEST_F(StrangerOnTheSocket, IsSentNothingAndThePlayerIsToldThatItIsNotTheirServer) {
  if (!stranger) GTEST_SKIP() << "only root can run a process of another user";
  Scenes::Load("MenuScene");
  Step();
  Play(fmt::format(R"(wait "{}"
                      expect "{}"
                      expect not "{}"
                      expect not "{}")",
                   Translate("DIALOG_NOT_OWN_BACKEND_TITLE"), Translate("DIALOG_NOT_OWN_SOCKET_TEXT"),
                   Translate("DIALOG_BACKEND_FAIL_TEXT"), Translate("DIALOG_NO_INTERNET_TITLE")));
  EXPECT_TRUE(Logged("is served by a process of another user"));
  EXPECT_EQ(stranger->Stop(), 0);
  EXPECT_GE(stranger->connections(), 2) << "the probe and the first call reached it";
}

TEST_F(AnotherBackend, ExpectBackendComparesThroughTheBackendsApi) {
  LaunchAsPlayer();
  ASSERT_EQ(EmbeddedBackend(), nullptr);
  Play("expect backend");

  // Behind the game's back: the backend adds the coins, and the store never hears of them.
  const int coins = Store().currency1.intValue();
  BackendAPI::instance().AddUserCurrencies(7, 0, nullptr);
  ASSERT_TRUE(StepUntil([] { return BackendAPI::instance().isIdle(); }));
  EXPECT_THAT([this] { Play("expect backend"); }, ThrowsMessage<CommandFailure>(HasSubstr(fmt::format(
                                                      "coins: the game has {}, the backend {}", coins, coins + 7))));
  Play("expect not backend");

  Store().currency1.SetIntValue(coins + 7);
  Play("expect backend");
  Store().userInfo->cookieSlots += 2;
  EXPECT_THAT([this] { Play("expect backend"); }, ThrowsMessage<CommandFailure>(HasSubstr("cookie slots")));
}

TEST_F(RobustnessCommands, AnAdvancedAccountIsMadeThroughTheBackend) {
  Launch();
  Play(R"(account advanced
          expect screen main
          expect store /userInfo/tutorialProgress 63
          expect store /userInfo/monsterSlots 6
          expect backend)");
  EXPECT_EQ(Store().userOwnedMonsters.size(), 5u);
  EXPECT_EQ(Store().currency1.intValue(), 20'000);
}

// A game killed in the middle of a monkey starts again where the phone's clock was, or it would find the clock gone
// back past its last save.
TEST_F(RobustnessCommands, TheMonkeyKeepsThePhonesClockWrittenDown) {
  LaunchAsPlayer();
  Play("monkey 40");
  std::ifstream file(Application::dataFolder() / "driver_clock");
  Ticks now = 0, skew = 0;
  ASSERT_TRUE(file >> now >> skew);
  EXPECT_EQ(now, Singleton<Clock>().TrueUtc().ticks);
  EXPECT_EQ(skew, Singleton<Clock>().skew());
}

}  // namespace
}  // namespace fk
