// The game at its backend's door: on a port that another program holds, and beside callers that flood the backend.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <atomic>
#include <cstring>
#include <mutex>
#include <thread>

#include <gmock/gmock.h>
#include <httplib.h>

#include "app/game.h"
#include "backend/backend_api.h"
#include "dialogs/dialogs_manager.h"
#include "engine/singleton.h"
#include "platform/settings.h"
#include "protocol/backend_address.h"
#include "protocol/call_signature.h"
#include "scenes/scenes.h"
#include "server/backend.h"
#include "state/all_persistent_info.h"
#include "tests/support/game_test.h"

namespace fk {
namespace {

using testing::HasSubstr;
using testing::Not;

// A plain listener on a port, as another user can hold the backend's port while the backend is down. It answers the
// probe as the backend would, and every call with an answer of its own making.
class Squatter {
 public:
  Squatter() {
    server_.Get("/ncsi.txt",
                [](const auto&, httplib::Response& answer) { answer.set_content("Microsoft NCSI", "text/plain"); });
    server_.Post(".*", [this](const httplib::Request& request, httplib::Response& answer) {
      const std::scoped_lock lock(mutex_);
      calls_.push_back(request);
      answer.set_content(R"({"theObject":{"message":"ok"},"timestamp":0,"prevUpdateTimestamp":0,"hash":""})",
                         "application/json");
    });
    port_ = server_.bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { server_.listen_after_bind(); });
    while (!server_.is_running()) std::this_thread::yield();
  }
  ~Squatter() {
    server_.stop();
    thread_.join();
  }

  int port() const { return port_; }
  std::vector<httplib::Request> calls() {
    const std::scoped_lock lock(mutex_);
    return calls_;
  }

 private:
  httplib::Server server_;
  int port_ = 0;
  std::mutex mutex_;
  std::vector<httplib::Request> calls_;
  std::thread thread_;
};

using GameOnAPort = EngineTest;

TEST_F(GameOnAPort, LetsASquatterOnItsBackendsPortLearnNoSecretAndTakesNoneOfItsAnswers) {
  Squatter squatter;
  const std::string secret(64, 'e');
  Settings& settings = Singleton<Settings>();
  settings.backendHost = fmt::format("http://127.0.0.1:{}", squatter.port());
  settings.backendSecret = secret;
  PrepareGame();
  Scenes::Load("MenuScene");
  ASSERT_TRUE(StepUntil([&] { return !squatter.calls().empty(); }));
  StepSeconds(2);
  EXPECT_EQ(squatter.calls().size(), 1u) << "an answer that is not the backend's ends the game, and nothing is resent";

  for (const httplib::Request& call : squatter.calls()) {
    SCOPED_TRACE(call.path);
    EXPECT_FALSE(call.has_header("Authorization"));
    for (const auto& [name, value] : call.headers) EXPECT_THAT(value, Not(HasSubstr(secret))) << name;
    EXPECT_THAT(call.body, Not(HasSubstr(secret)));
    // What it carries instead proves the call, and only that call, to the owner's backend.
    const Ticks time = std::stoll(call.get_header_value(protocol::kCallTimeHeader));
    EXPECT_EQ(call.get_header_value(protocol::kCallSignatureHeader),
              protocol::SignCall(
                  secret, {"POST", call.path, call.get_header_value(protocol::kRequestIdHeader), time, call.body}));
  }
  EXPECT_TRUE(Logged("is not signed by the backend: another program may hold its port"));
  EXPECT_NE(AllPersistentInfo::userDataStatus(), AllPersistentInfo::UserDataStatus::UpToDate)
      << "nothing of the made-up answers was taken";
}

class GameOnItsOwnPort : public GameTest {
 protected:
  GameOnItsOwnPort() : GameTest({.backendPort = 0}) {}
};

// The whole game on a port: every call signed, every answer checked, and nothing refused.
TEST_F(GameOnItsOwnPort, SignsEveryCallAndTakesItsOwnBackendsAnswers) {
  EXPECT_THAT(backend().address(), testing::StartsWith("http://127.0.0.1:"));
  LaunchAsPlayer();
  BackendAPI& api = BackendAPI::instance();
  std::optional<std::string> word;
  api.BuyItem(fk::BuyItem{"other", 2, 1}, [&](const auto& answer) { word = answer->message; });
  ASSERT_TRUE(StepUntil([&] { return api.isIdle(); }));
  EXPECT_EQ(word, "ok");
  EXPECT_EQ(api.errorCount, 0);
  EXPECT_FALSE(Logged("is not signed by the backend"));
}

// Asks for tiles on many connections at once from a few threads, for as long as it lives or until each thread has
// made its rounds: a flood of pages, which need no secret. The first wave is sent before the constructor returns.
class PageFlood {
 public:
  explicit PageFlood(const std::string& address) : address_(protocol::ParseBackendAddress(address).value()) {
    for (int thread = 0; thread < kThreads; ++thread) {
      threads_.emplace_back([this, thread, wave = Send(thread * kRounds)] {
        Read(wave);
        for (int round = 1; round < kRounds && !stop_; ++round) Read(Send(thread * kRounds + round));
      });
    }
  }
  ~PageFlood() {
    stop_ = true;
    for (std::thread& thread : threads_) thread.join();
  }

  int answered() const { return answered_; }

 private:
  static constexpr int kThreads = 8;
  static constexpr int kConnections = 12;
  static constexpr int kRounds = 200;

  int Connect() const {
    if (address_.IsSocket()) {
      const int socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
      sockaddr_un where{.sun_family = AF_UNIX};
      std::strncpy(where.sun_path, address_.socket.c_str(), sizeof where.sun_path - 1);
      return ::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 ? socket : (::close(socket), -1);
    }
    const int socket = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    sockaddr_in where{.sin_family = AF_INET,
                      .sin_port = htons(static_cast<std::uint16_t>(std::stoi(address_.baseUrl.substr(17))))};
    inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
    return ::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) == 0 ? socket : (::close(socket), -1);
  }

  std::vector<int> Send(int round) const {
    std::vector<int> sockets;
    for (int connection = 0; connection < kConnections; ++connection) {
      const int socket = Connect();
      if (socket < 0) continue;
      const std::string host = address_.IsSocket() ? "localhost" : address_.baseUrl.substr(7);
      const std::string request = fmt::format("GET /tiles/16/{}/{}.png HTTP/1.1\r\nHost: {}\r\n\r\n",
                                              37000 + round % 500, 20800 + connection, host);
      if (::send(socket, request.data(), request.size(), MSG_NOSIGNAL) > 0) sockets.push_back(socket);
    }
    return sockets;
  }

  void Read(const std::vector<int>& sockets) {
    for (const int socket : sockets) {
      char chunk[4096];
      ssize_t first = ::recv(socket, chunk, sizeof chunk, 0);
      if (first > 0) ++answered_;
      while (first > 0) first = ::recv(socket, chunk, sizeof chunk, 0);
      ::close(socket);
    }
  }

  const protocol::BackendAddress address_;
  std::atomic<bool> stop_ = false;
  std::atomic<int> answered_ = 0;
  std::vector<std::thread> threads_;
};

using GameUnderAFlood = GameTest;

// Before, the pages took the calls' workers and waiting places, the calls met "busy", and the third such answer ended
// the game with its fatal dialog.
TEST_F(GameUnderAFlood, MakesThirtyPurchasesWhileAnotherProgramFloodsTheBackendWithPages) {
  LaunchAsPlayer();
  DialogsManager::instance().HideAllDialogs();
  BackendAPI& api = BackendAPI::instance();
  int done = 0;
  {
    const PageFlood flood(backend().address());
    backend().faults().WaitUntilQueued(32);
    for (int purchase = 0; purchase < 30; ++purchase) {
      api.BuyItem(fk::BuyItem{"other", 2, 1}, [&](const auto& answer) { done += answer->message == "ok"; });
    }
    ASSERT_TRUE(StepUntil([&] { return api.isIdle(); }));
    EXPECT_GT(flood.answered(), 0);
  }
  EXPECT_EQ(done, 30);
  EXPECT_EQ(api.errorCount, 0);
  EXPECT_THAT(DialogsManager::instance().activeDialogs(), testing::IsEmpty());
}

}  // namespace
}  // namespace fk
