/*
 * Runs the connectivity watcher against a fake transport that answers each probe within the call,
 * using whatever page the test has set. Tests swap the page, let time pass, and compare the number
 * of probes and the states reported to the handler.
 */
#include "core/internet_connectivity_manager.h"

#include "core/manager_component.h"
#include "engine/http.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "tests/support/engine_test.h"

namespace fk {
namespace {

using enum ConnectionState;
using testing::ElementsAre;
using testing::IsEmpty;

const HttpResponse kExpectedPage{200, "microsoft ncsi\n", "", false};
// The status is 200 as on the expected page, so only the body can tell limited access from a real
// connection.
const HttpResponse kHotspotPage{200, "<h1>Log in</h1>", "", false};
const HttpResponse kNoAnswer{0, "", "no route", false};

class Connectivity : public EngineTest {
 protected:
  // Host and transport are in place before a test first asks for the watcher, so its first probe
  // already meets the fake.
  Connectivity() {
    Singleton<Settings>().connectivityHost = "http://check.example";
    Http::SetTransport([this](const HttpCall& call, const Http::Answer& answer) {
      EXPECT_EQ(call.url, "http://check.example/ncsi.txt");
      ++probes;
      answer(page);
    });
  }

  // Returns when the probes of the start are over.
  void Watch() {
    InternetConnectivityManager::instance().AddOnChange([this](ConnectionState state) { changes.push_back(state); });
    StepSeconds(3);
    // Only the probe count is reset. The Connected reported during these seconds stays in changes
    // until a test clears it.
    probes = 0;
  }
  void ReturnToTheGame() {
    Engine::SetPaused(true);
    Engine::SetPaused(false);
  }

  HttpResponse page = kExpectedPage;
  int probes = 0;
  std::vector<ConnectionState> changes;
};

TEST_F(Connectivity, ProbesMoreOftenWhileTheConnectionIsNotConfirmed) {
  Watch();
  page = kHotspotPage;
  StepSeconds(11);
  EXPECT_EQ(probes, 0);
  // While connected, no probe comes within 11 seconds and one comes by the 13th. Once the state is
  // in doubt, two more fit into the next 10 seconds.
  StepSeconds(2);
  EXPECT_EQ(probes, 1);
  page = kNoAnswer;
  StepSeconds(10);
  EXPECT_EQ(probes, 3);
  EXPECT_THAT(changes, ElementsAre(Connected, LimitedAccess, NotConnected));
}

TEST_F(Connectivity, TellsALateHandlerAtOnce) {
  Watch();
  std::optional<ConnectionState> told;
  InternetConnectivityManager::instance().AddOnChange([&told](ConnectionState state) { told = state; });
  EXPECT_EQ(told, Connected);
}

TEST_F(Connectivity, ReportsALossAfterAReturnOnlyWhenElevenProbesHaveFailed) {
  Watch();
  changes.clear();
  page = kNoAnswer;
  ReturnToTheGame();
  // After a return, failures are held back: nothing is reported after 9 seconds, and by 12 seconds
  // eleven failed probes lead to a single report.
  StepSeconds(9);
  EXPECT_THAT(changes, IsEmpty());
  StepSeconds(3);
  EXPECT_EQ(probes, 11);
  EXPECT_THAT(changes, ElementsAre(NotConnected));
}

TEST_F(Connectivity, ASecondReturnProlongsTheSeriesWhichEndsOnSuccess) {
  Watch();
  changes.clear();
  page = kNoAnswer;
  ReturnToTheGame();
  StepSeconds(7.8);
  ReturnToTheGame();
  StepSeconds(6);
  // The second return must extend the running series. A further series beside it would send more
  // probes than this bound allows.
  EXPECT_LE(probes, 14);

  page = kExpectedPage;
  const int failed = probes;
  StepSeconds(8);
  // The first good answer ends the series, so 8 seconds bring just one more probe. The handler
  // hears nothing, since the loss was not reported before.
  EXPECT_EQ(probes, failed + 1);
  EXPECT_THAT(changes, IsEmpty());
}

TEST_F(Connectivity, AForcedProbeReportsEvenIfItsCallerIsStopped) {
  Watch();
  InternetConnectivityManager& watcher = InternetConnectivityManager::instance();
  watcher.replacementProbe = [] { return NotConnected; };
  // The caller is stopped right after starting, yet the probe it forced must still finish and
  // reach the handler.
  ManagerComponent::instance().StartRoutine(watcher.CheckConnectionState()).Stop();
  Step(4);
  EXPECT_THAT(changes, ElementsAre(Connected, NotConnected));
}

}  // namespace
}  // namespace fk
