// The HTTP front against clients that are slow or greedy on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <thread>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "tests/server/server_test.h"

namespace fk::server {
namespace {

using namespace std::chrono_literals;
using testing::EndsWith;
using testing::StartsWith;

// A client that writes bytes as it likes.
class RawClient {
 public:
  explicit RawClient(int port) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  RawClient(RawClient&& other) noexcept : socket_(std::exchange(other.socket_, -1)), connected_(other.connected_) {}
  ~RawClient() {
    if (socket_ >= 0) ::close(socket_);
  }

  bool Send(std::string_view bytes) const {
    while (connected_ && !bytes.empty()) {
      const ssize_t sent = ::send(socket_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
      if (sent <= 0) return false;
      bytes.remove_prefix(sent);
    }
    return connected_;
  }

  // Whether the backend has answered or closed; does not wait.
  bool Heard() const {
    pollfd entry{socket_, POLLIN, 0};
    return ::poll(&entry, 1, 0) > 0;
  }

  // What the backend sends until it closes or stops sending.
  std::string ReadAll() const {
    std::string answer;
    char chunk[4096];
    for (ssize_t count; (count = ::recv(socket_, chunk, sizeof chunk, 0)) > 0;) answer.append(chunk, count);
    return answer;
  }

  // Sends a byte whenever the backend has said nothing for a while, as long as it is open, for at most `bytes`
  // bytes. Gives what the backend sent, which is empty if the client ran out of bytes first.
  std::string Trickle(int bytes, char byte = 'x') const {
    for (int sent = 0; sent < bytes; ++sent) {
      pollfd entry{socket_, POLLIN, 0};
      if (::poll(&entry, 1, 20) > 0) return ReadAll() + "(closed)";
      if (!Send(std::string(1, byte))) return "(closed)";
    }
    return "";
  }

 private:
  int socket_;
  bool connected_ = false;
};

constexpr char kSlowHead[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nHost: 127.0.0.1\r\nX-Slow: ";
constexpr char kSlowBody[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nContent-Length: 100000\r\n\r\n{\"the";
constexpr char kSlowChunks[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n{";

class ServerFront : public ServerTest {
 protected:
  RawClient Slow(std::string_view start) const {
    RawClient client(options.port);
    EXPECT_TRUE(client.Send(start));
    return client;
  }

  static int Status(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }
};

TEST_F(ServerFront, SlowClientsHoldNoWorker) {
  // So long that only the backend's stop can end the slow clients.
  options.front.requestDeadline = 1h;
  Restart();
  Player player = NewPlayer();
  std::vector<RawClient> slow;
  slow.reserve(52);
  for (int client = 0; client < 24; ++client) slow.push_back(Slow(kSlowHead));
  for (int client = 0; client < 24; ++client) slow.push_back(Slow(kSlowBody));
  // Those whose bodies a worker must wait for take a few workers, and no more.
  for (int client = 0; client < 4; ++client) slow.push_back(Slow(kSlowChunks));

  EXPECT_EQ(player.Coins(), 450);
  for (const RawClient& client : slow) EXPECT_FALSE(client.Heard()) << "a slow client was cut or answered";
  EXPECT_EQ(Status(Slow(kSlowChunks).ReadAll()), 503);
  EXPECT_EQ(player.Do(AddCurrencies(5, 0)), "ok");
  EXPECT_EQ(player.Coins(), 455);
}

TEST_F(ServerFront, AFloodOfSlowClientsDropsTheOldest) {
  options.front.requestDeadline = 1h;
  Restart();
  std::vector<RawClient> slow;
  slow.reserve(264);
  for (int client = 0; client < 264; ++client) slow.push_back(Slow(kSlowHead));
  EXPECT_EQ(Stranger().Request("GET", "/ncsi.txt").status, 200);
  // 256 are held; the request above may have taken the place of one more.
  for (int client = 0; client < 8; ++client) EXPECT_THAT(slow[client].ReadAll(), StartsWith("HTTP/1.1 503"));
  for (int client = 9; client < 264; ++client) EXPECT_FALSE(slow[client].Heard()) << client;
}

TEST_F(ServerFront, ARequestHasADeadlineForItsHeadAndBody) {
  options.front.requestDeadline = 200ms;
  Restart();
  Player player = NewPlayer();
  // A byte every 20 ms would keep a connection alive for ever if each read had a deadline of its own.
  for (const char* start : {kSlowHead, kSlowBody}) EXPECT_THAT(Slow(start).Trickle(1500), StartsWith("HTTP/1.1 408"));
  // A worker reads a chunked body, and is cut off as well.
  EXPECT_THAT(Slow(kSlowChunks).Trickle(1500), EndsWith("(closed)"));
  EXPECT_EQ(player.Coins(), 450);
}

TEST_F(ServerFront, AStopClosesSlowConnections) {
  options.front.requestDeadline = 1h;
  for (const char* start : {kSlowHead, kSlowBody, kSlowChunks}) {
    Restart();
    const RawClient client = Slow(start);
    std::string answer = "(not yet)";
    std::thread trickler([&] { answer = client.Trickle(1500); });
    // Connections are read in the order they come, so the slow one has been read when this is answered.
    EXPECT_EQ(Stranger().Request("GET", "/ncsi.txt").status, 200);
    backend->Stop();
    trickler.join();
    EXPECT_THAT(answer, EndsWith("(closed)")) << start;
  }
}

TEST_F(ServerFront, RefusesHeadsBeyondTheLimitsBeforeTheirEnd) {
  const auto lines = [](int count, std::size_t length) {
    std::string head = "GET /ncsi.txt HTTP/1.1\r\n";
    for (int line = 0; line < count; ++line) head += fmt::format("X-{:04}: {}\r\n", line, std::string(length - 8, 'a'));
    return head;
  };
  const std::tuple<std::string, int> cases[] = {
      {lines(100, 20), 200},
      {lines(101, 20), 431},
      {lines(1, 8190), 200},
      {lines(1, 8191), 431},
      {lines(7, 4096), 200},
      {lines(8, 4096), 431},
      {"GET /" + std::string(8192, 'a') + " HTTP/1.1", 414},
  };
  for (const auto& [head, status] : cases) {
    const RawClient client(options.port);
    // A head that fits is ended; one that does not is refused without its end.
    client.Send(status == 200 ? head + "\r\n" : head);
    EXPECT_EQ(Status(client.ReadAll()), status) << head.size() << " bytes";
  }
}

TEST_F(ServerFront, AHugeHeadIsReadOnButNotKept) {
  const RawClient client(options.port);
  std::thread greedy([&] {
    client.Send("GET /ncsi.txt HTTP/1.1\r\n");
    for (int line = 0; line < 1000; ++line) {
      if (!client.Send(fmt::format("X-{}: {}\r\n", line, std::string(4000, 'a')))) break;
    }
  });
  // The answer comes while the rest of the head is still being sent, and read.
  EXPECT_THAT(client.ReadAll(), StartsWith("HTTP/1.1 431"));
  greedy.join();
  EXPECT_EQ(backend->HeldRequestBytes(), 0U);
  EXPECT_EQ(Stranger().Request("GET", "/ncsi.txt").body, "Microsoft NCSI");
}

}  // namespace
}  // namespace fk::server
