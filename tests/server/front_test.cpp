// The HTTP front against clients that are slow or greedy on purpose.
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <sys/stat.h>

#include <cstring>
#include <fstream>
#include <future>
#include <map>
#include <thread>

#include <gmock/gmock.h>

#include <fmt/format.h>

#include "protocol/call_signature.h"
#include "tests/server/body_flood.h"
#include "tests/server/server_test.h"

namespace fk::server {
namespace {

namespace fs = std::filesystem;
using namespace std::chrono_literals;
using testing::EndsWith;
using testing::StartsWith;

// A client that writes bytes as it likes.
class RawClient {
 public:
  // A small receive buffer makes a client that does not read stop the backend's sending soon.
  explicit RawClient(int port, int receiveBuffer = 0) : socket_(::socket(AF_INET, SOCK_STREAM, 0)) {
    if (receiveBuffer > 0) setsockopt(socket_, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof receiveBuffer);
    sockaddr_in address{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port))};
    inet_pton(AF_INET, "127.0.0.1", &address.sin_addr);
    connected_ = ::connect(socket_, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0;
  }
  // On a Unix socket.
  explicit RawClient(const fs::path& socket) : socket_(::socket(AF_UNIX, SOCK_STREAM, 0)) {
    sockaddr_un address{.sun_family = AF_UNIX};
    std::strncpy(address.sun_path, socket.c_str(), sizeof address.sun_path - 1);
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

  bool connected() const { return connected_; }

  // Whether the backend has answered or closed, waiting at most that long.
  bool Heard(int milliseconds = 0) const {
    pollfd entry{socket_, POLLIN, 0};
    return ::poll(&entry, 1, milliseconds) > 0;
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

constexpr char kSlowHead[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nX-Slow: ";
constexpr char kSlowBody[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nContent-Length: 100000\r\n\r\n{\"the";
constexpr char kSlowChunks[] = "POST /api/v23/User/GetUserData HTTP/1.1\r\nTransfer-Encoding: chunked\r\n\r\n10\r\n{";

class ServerFront : public ServerTest {
 protected:
  int Port() const { return backend->port(); }

  // With what lets a call through, so that only its slowness is wrong: its signature is checked once it is whole.
  RawClient Slow(std::string_view start) const {
    std::string request(start);
    request.insert(request.find("\r\n") + 2,
                   fmt::format("Host: 127.0.0.1:{}\r\nX-Call-Time: {}\r\nX-Call-Signature: {}\r\n"
                               "Content-Type: application/json\r\n",
                               Port(), now.load(), std::string(64, '0')));
    RawClient client(Port());
    EXPECT_TRUE(client.Send(request));
    return client;
  }

  static int Status(const std::string& answer) {
    return answer.starts_with("HTTP/1.1 ") ? std::stoi(answer.substr(9, 3)) : 0;
  }

  // A call as the game sends it, signed at that time, with these header fields changed afterwards; an empty value
  // leaves the field out. An endpoint that begins with a slash is the whole path.
  std::string Whole(const Player& player, const Sent& sent, const std::string& requestId,
                    const std::map<std::string, std::string>& changes = {}, std::optional<Ticks> time = {}) const {
    const std::string path = sent.endpoint.starts_with('/') ? sent.endpoint : "/api/v23/" + sent.endpoint;
    const std::string body = player.Envelope(sent).dump();
    const Ticks signedAt = time.value_or(now + ++signatures);
    std::map<std::string, std::string> fields = {
        {"Host", fmt::format("127.0.0.1:{}", Port())},
        {"Content-Type", "application/json"},
        {"X-Call-Time", std::to_string(signedAt)},
        {"X-Call-Signature", protocol::SignCall(player.secret, {"POST", path, requestId, signedAt, body})},
        {"X-Request-Id", requestId}};
    for (const auto& [name, value] : changes) fields[name] = value;
    std::string head = fmt::format("POST {} HTTP/1.1\r\nContent-Length: {}\r\n", path, body.size());
    for (const auto& [name, value] : fields) {
      if (!value.empty()) head += fmt::format("{}: {}\r\n", name, value);
    }
    return head + "\r\n" + body;
  }

  // Whether a raw answer to the call that Whole made bears the backend's signature.
  bool Signed(const std::string& call, const std::string& answer) const {
    const auto field = [](const std::string& text, std::string_view name) {
      const std::size_t start = text.find(fmt::format("\r\n{}: ", name));
      if (start == std::string::npos) return std::string();
      const std::size_t value = start + name.size() + 4;
      return text.substr(value, text.find("\r\n", value) - value);
    };
    const std::string body = answer.substr(answer.find("\r\n\r\n") + 4);
    return protocol::SameSignature(
        field(answer, protocol::kAnswerSignatureHeader),
        protocol::SignAnswer(backend->secret(), Status(answer), field(call, protocol::kCallSignatureHeader), body));
  }

  // One coin, not yet answered.
  RawClient Call(const Player& player, int requestId) const {
    RawClient client(Port());
    EXPECT_TRUE(client.Send(Whole(player, AddCurrencies(1, 0), std::to_string(requestId))));
    return client;
  }

  // Whole requests that no worker can take: each of the 16 holds a call.
  std::vector<RawClient> HoldEveryWorker(const Player& player) {
    backend->faults().Inject("User/AddUserCurrencies", Fault::Hold, kWorkers);
    std::vector<RawClient> held;
    for (int call = 0; call < kWorkers; ++call) held.push_back(Call(player, call));
    backend->faults().WaitUntilHeld(kWorkers);
    return held;
  }

  static constexpr int kWorkers = 16;
};

TEST_F(ServerFront, OnlyCallsSignedWithTheSecretReachTheApiAndNoWebPageDoes) {
  Player player = NewPlayer();
  const std::string port = std::to_string(Port());
  const std::string signature =
      protocol::SignCall(player.secret, {"POST", "/api/v23/User/AddUserCurrencies", "", 0, ""});
  const std::tuple<std::map<std::string, std::string>, std::optional<Ticks>, int> cases[] = {
      {{}, {}, 200},
      {{{"Host", "LocalHost:" + port}}, {}, 200},
      {{{"Content-Type", "application/json; charset=utf-8"}}, {}, 200},
      {{}, now - protocol::kCallTimeTolerance, 200},
      {{}, now + protocol::kCallTimeTolerance, 200},
      // What a squatter on the port could have caught, sent later.
      {{}, now - protocol::kCallTimeTolerance - 1, 403},
      {{}, now + protocol::kCallTimeTolerance + 1, 403},
      {{{"X-Call-Signature", ""}}, {}, 403},
      {{{"X-Call-Time", ""}}, {}, 403},
      {{{"X-Call-Time", "12x"}}, {}, 403},
      {{{"X-Call-Time", std::to_string(now + 1)}}, {}, 403},
      {{{"X-Call-Signature", std::string(64, '0')}}, {}, 403},
      {{{"X-Call-Signature", signature}}, {}, 403},
      {{{"X-Request-Id", "another"}}, {}, 403},
      // The secret itself is never taken, not even from its owner.
      {{{"X-Call-Signature", ""}, {"Authorization", "Bearer " + player.secret}}, {}, 403},
      // DNS rebinding: a page of evil.example whose name now leads here.
      {{{"Host", "evil.example:" + port}}, {}, 421},
      {{{"Host", "127.0.0.1"}}, {}, 421},
      {{{"Host", ""}}, {}, 421},
      {{{"Origin", "http://evil.example"}}, {}, 403},
      {{{"Origin", "null"}}, {}, 403},
      // What a page may send without asking first.
      {{{"Content-Type", "text/plain"}}, {}, 415},
      {{{"Content-Type", "application/x-www-form-urlencoded"}}, {}, 415},
      {{{"Content-Type", ""}}, {}, 415},
  };
  int applied = 0;
  for (const auto& [changes, time, status] : cases) {
    const RawClient client(Port());
    const std::string call = Whole(player, AddCurrencies(1, 0), "", changes, time);
    client.Send(call);
    const std::string answer = client.ReadAll();
    EXPECT_EQ(Status(answer), status) << testing::PrintToString(changes);
    const bool timeOff =
        time && (*time < now - protocol::kCallTimeTolerance || *time > now + protocol::kCallTimeTolerance);
    if (status == 403 && !changes.contains("Origin"))
      EXPECT_THAT(answer, EndsWith(timeOff ? protocol::kCallTimeOff : protocol::kWrongSignature));
    // A refusal of the body's type comes once the body has shown the signature to hold.
    EXPECT_EQ(Signed(call, answer), status == 200 || status == 415)
        << "only what was signed is answered with a signature";
    if (status == 200) ++applied;
  }
  EXPECT_EQ(player.Coins(), 450 + applied);

  // A web page's simple request, the one that made an account.
  const RawClient page(Port());
  Player visitor = Stranger();
  visitor.secret.clear();
  page.Send(Whole(visitor, UserDataRequest("User/GetUserData"), "",
                  {{"Host", "evil.example"}, {"Origin", "http://evil.example"}, {"Content-Type", "text/plain"}}));
  EXPECT_THAT(page.ReadAll(), StartsWith("HTTP/1.1 421"));
}

TEST_F(ServerFront, AnotherUsersProcessCannotReachAnAccountByItsSignInId) {
  Player player = NewPlayer();
  player.Fetch({{"googlePlayId", "g-1"}});
  Player intruder = Stranger();
  intruder.secret.clear();
  const Reply refused = intruder.Send(UserDataRequest("User/GetUserData", {{"googlePlayId", "g-1"}}));
  EXPECT_EQ(refused.status, 403);
  EXPECT_EQ(refused.body, protocol::kWrongSignature);
  EXPECT_EQ(intruder.Send(AddCurrencies(-450, 0)).status, 403);
  intruder.deviceId = player.deviceId;
  EXPECT_EQ(intruder.Send(AddCurrencies(-450, 0)).status, 403);
  intruder.secret = std::string(64, 'a');
  EXPECT_EQ(intruder.Send(AddCurrencies(-450, 0)).status, 403);
  EXPECT_EQ(player.Coins(), 450);
  EXPECT_TRUE(player.Send(GeneralData(0, 0)).signedByBackend);
}

TEST_F(ServerFront, KeepsOneSecretForEachDataFolderThatOnlyItsOwnerMayRead) {
  const fs::path file = options.dataFolder / "backend.secret";
  const auto expectOwnFile = [&](const std::string& secret) {
    struct stat status{};
    ASSERT_EQ(lstat(file.c_str(), &status), 0);
    EXPECT_TRUE(S_ISREG(status.st_mode));
    EXPECT_EQ(status.st_mode & 0777, 0600);
    std::ifstream text(file);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(text), {}), secret + "\n");
  };
  std::string secret = backend->secret();
  EXPECT_THAT(secret, testing::MatchesRegex("[0-9a-f]{64}"));
  expectOwnFile(secret);
  Restart();
  EXPECT_EQ(backend->secret(), secret);

  // What another user planted, or what others may have read, is replaced, and what it points at is left alone.
  const fs::path elsewhere = folder / "elsewhere";
  const std::pair<const char*, std::function<void()>> cases[] = {
      {"a link",
       [&] {
         fs::remove(file);
         fs::create_symlink(elsewhere, file);
       }},
      {"readable by others", [&] { fs::permissions(file, fs::perms::others_read, fs::perm_options::add); }},
      {"no secret", [&] { std::ofstream(file) << "not a secret\n"; }},
  };
  for (const auto& [what, plant] : cases) {
    std::ofstream(elsewhere) << "keep me";
    plant();
    Restart();
    EXPECT_NE(backend->secret(), secret) << what;
    secret = backend->secret();
    expectOwnFile(secret);
    std::ifstream kept(elsewhere);
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me") << what;
  }
  EXPECT_EQ(Stranger().Request("POST", "/api/v23/User/GetUserData", "{}").status, 400) << "the new one is in use";
}

TEST_F(ServerFront, RefusesCallsBeyondItsQueueWithoutApplyingThem) {
  options.front.maxQueuedRequests = 2;
  Restart();
  Player player = NewPlayer();
  std::vector<RawClient> calls = HoldEveryWorker(player);
  calls.push_back(Call(player, kWorkers));
  calls.push_back(Call(player, kWorkers + 1));
  backend->faults().WaitUntilQueued(2);
  EXPECT_THAT(Call(player, kWorkers + 2).ReadAll(), StartsWith("HTTP/1.1 503"));

  backend->faults().Release();
  for (const RawClient& call : calls) EXPECT_EQ(Status(call.ReadAll()), 200);
  EXPECT_EQ(player.Coins(), 450 + kWorkers + 2);
  // The game sends the refused call again under its id, and it is applied then, once.
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), std::to_string(kWorkers + 2)).Word(), "ok");
  EXPECT_EQ(player.Send(AddCurrencies(1, 0), std::to_string(kWorkers + 2)).Word(), "ok");
  EXPECT_EQ(player.Coins(), 450 + kWorkers + 3);
}

TEST_F(ServerFront, AStopRefusesTheCallsThatWaitInsteadOfApplyingThem) {
  Player player = NewPlayer();
  const std::vector<RawClient> held = HoldEveryWorker(player);
  std::vector<RawClient> waiting;
  for (int call = kWorkers; call < kWorkers + 3; ++call) waiting.push_back(Call(player, call));
  backend->faults().WaitUntilQueued(3);

  backend->Stop();
  for (const RawClient& call : waiting) EXPECT_THAT(call.ReadAll(), StartsWith("HTTP/1.1 503"));
  // Held calls fail at a stop, unapplied, as a slow call that has not begun.
  for (const RawClient& call : held) EXPECT_EQ(Status(call.ReadAll()), 500);
  backend->Start();
  EXPECT_EQ(player.Coins(), 450);
}

TEST_F(ServerFront, ClientsThatDoNotReadTheirAnswersHoldNoWorker) {
  options.front.requestDeadline = 1h;
  // More than a socket takes from a client that does not read, which is over a megabyte on the loopback interface.
  constexpr std::size_t kAnswerBytes = 6 << 20;
  options.front.maxAnswerBytes = 256 << 20;
  Restart();
  backend->Stop();
  backend->AddRoute({"/large", [](const auto&) { return Route::Page{"text/plain", std::string(kAnswerBytes, 'a')}; }});
  backend->Start();
  Player player = NewPlayer();
  std::vector<RawClient> readers;
  for (int reader = 0; reader <= kWorkers; ++reader) {
    readers.emplace_back(Port(), 1024);
    readers.back().Send(fmt::format("GET /large HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", Port()));
  }
  // Before, each of these held a worker until it read or the deadline passed.
  EXPECT_EQ(player.Do(AddCurrencies(5, 0)), "ok");
  EXPECT_EQ(player.Coins(), 455);
  for (const RawClient& reader : readers) {
    const std::string answer = reader.ReadAll();
    EXPECT_EQ(answer.size() - answer.find("\r\n\r\n") - 4, kAnswerBytes) << "the answer came whole";
  }
}

TEST_F(ServerFront, SlowClientsHoldNoWorker) {
  // So long that only the backend's stop can end the slow clients.
  options.front.requestDeadline = 1h;
  Restart();
  Player player = NewPlayer();
  std::vector<RawClient> slow;
  slow.reserve(72);
  for (int client = 0; client < 24; ++client) slow.push_back(Slow(kSlowHead));
  for (int client = 0; client < 24; ++client) slow.push_back(Slow(kSlowBody));
  // Before, a worker read each chunked body, and a fifth was refused.
  for (int client = 0; client < 24; ++client) slow.push_back(Slow(kSlowChunks));

  EXPECT_EQ(player.Coins(), 450);
  for (const RawClient& client : slow) EXPECT_FALSE(client.Heard()) << "a slow client was cut or answered";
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
  // A byte every 20 ms would keep a connection alive for ever if each read had a deadline of its own. Before, a
  // chunked body was cut off without an answer.
  for (const char* start : {kSlowHead, kSlowBody, kSlowChunks}) {
    EXPECT_THAT(Slow(start).Trickle(1500), StartsWith("HTTP/1.1 408 Request Timeout")) << start;
  }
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
  // The Host line makes one more.
  const std::tuple<std::string, int> cases[] = {
      {lines(99, 20), 200},
      {lines(101, 20), 431},
      {lines(1, 8190), 200},
      {lines(1, 8191), 431},
      {lines(7, 4096), 200},
      {lines(8, 4096), 431},
      {"GET /" + std::string(8192, 'a') + " HTTP/1.1", 414},
  };
  for (const auto& [head, status] : cases) {
    const RawClient client(Port());
    // A head that fits is ended; one that does not is refused without its end.
    client.Send(status == 200 ? head + fmt::format("Host: 127.0.0.1:{}\r\n\r\n", Port()) : head);
    EXPECT_EQ(Status(client.ReadAll()), status) << head.size() << " bytes";
  }
}

TEST_F(ServerFront, AHugeHeadIsReadOnButNotKept) {
  const RawClient client(Port());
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

TEST_F(ServerFront, AHostWithoutAPortIsOnPort80) {
  options.port = 80;
  if (!StartError().empty()) GTEST_SKIP() << "port 80 is in use";
  Player player = NewPlayer();
  for (const char* host : {"127.0.0.1", "localhost", "127.0.0.1:80"}) {
    const RawClient client(Port());
    client.Send(Whole(player, AddCurrencies(1, 0), "", {{"Host", host}}));
    EXPECT_EQ(Status(client.ReadAll()), 200) << host;
    const RawClient probe(Port());
    probe.Send(fmt::format("GET /ncsi.txt HTTP/1.1\r\nHost: {}\r\n\r\n", host));
    EXPECT_EQ(Status(probe.ReadAll()), 200) << host;
  }
  EXPECT_EQ(player.Coins(), 453);
}

// Before, they were decided from the head and answered unsigned, so that the game could not tell them from a
// stranger's.
TEST_F(ServerFront, SignsEveryAnswerToACallWhoseSignatureHeldTheRefusalsOfItsHeadAmongThem) {
  Player player = NewPlayer();
  const std::tuple<Sent, std::map<std::string, std::string>, int, bool> cases[] = {
      {UserDataRequest("User/Nothing"), {}, 404, true},
      {UserDataRequest("/nothing"), {}, 404, true},
      // The probe takes only GET.
      {UserDataRequest("/ncsi.txt"), {}, 405, true},
      {UserDataRequest("User/GetUserData"), {{"Content-Type", "text/plain"}}, 415, true},
      // What cannot be verified is not signed.
      {UserDataRequest("User/Nothing"), {{"X-Call-Signature", std::string(64, '0')}}, 403, false},
      {UserDataRequest("User/Nothing"), {{"X-Call-Time", "12"}}, 403, false},
      {UserDataRequest("User/Nothing"), {{"Host", "evil.example"}}, 421, false},
  };
  for (const auto& [sent, changes, status, isSigned] : cases) {
    for (const bool waitsToContinue : {false, true}) {
      std::map<std::string, std::string> fields = changes;
      if (waitsToContinue) fields["Expect"] = "100-continue";
      const RawClient client(Port());
      const std::string call = Whole(player, sent, "7", fields);
      client.Send(call);
      std::string answer = client.ReadAll();
      if (answer.starts_with("HTTP/1.1 100 Continue\r\n\r\n")) answer.erase(0, 25);
      EXPECT_EQ(Status(answer), status) << sent.endpoint << testing::PrintToString(fields);
      EXPECT_EQ(Signed(call, answer), isSigned) << sent.endpoint << testing::PrintToString(fields);
    }
  }
  // The body that the signature covers is bounded as before: past the limit it is not read, and nothing is signed.
  for (const auto& [path, status] : {std::pair{"User/AddUserCurrencies", 413}, {"User/Nothing", 404}}) {
    const RawClient large(Port());
    large.Send(
        fmt::format("POST /api/v23/{} HTTP/1.1\r\nHost: 127.0.0.1:{}\r\nX-Call-Time: {}\r\n"
                    "X-Call-Signature: {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n",
                    path, Port(), now.load(), std::string(64, '0'), (1 << 20) + 1));
    const std::string answer = large.ReadAll();
    EXPECT_EQ(Status(answer), status) << path;
    EXPECT_EQ(answer.find(protocol::kAnswerSignatureHeader), std::string::npos) << path;
  }
  EXPECT_EQ(player.Coins(), 450);
}

// As the game's one account, while others flood both doors with requests with bodies, on many connections at once:
// its calls are answered, and what the flood held is given back whole.
void ExpectAnsweredThroughAFloodOfBodies(const Backend& backend, Player& player,
                                         const std::function<BodyFlood()>& flood, bool alsoAsAnotherUser) {
  constexpr int kConnections = 48;
  constexpr int kRequests = 240;
  constexpr char kProbe[] = "GET /ncsi.txt HTTP/1.1";
  pid_t child = -1;
  // What another user's process can send without any secret.
  if (alsoAsAnotherUser && geteuid() == 0) {
    child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      _exit(flood().Run(kProbe, kConnections, kRequests) > 0 ? 0 : 1);
    }
  }
  int flooded = 0;
  std::thread owners([&] { flooded = flood().Run(kProbe, kConnections, kRequests); });
  int answered = 0;
  for (int call = 0; call < 10; ++call) answered += player.Do(AddCurrencies(1, 0)) == "ok";
  owners.join();
  if (child > 0) {
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0) << "another user's flood was answered";
  }
  EXPECT_GT(flooded, 0);
  EXPECT_EQ(answered, 10);
  EXPECT_EQ(player.Coins(), 460);
  EXPECT_EQ(backend.HeldRequestBytes(), 0U);
}

// Floods of requests that end badly or are refused, each followed by the owner's call: whatever state a connection
// is closed in, by either side, what it held is given back.
void ExpectAllGivenBackAfterEveryKindOfFlood(const Backend& backend, Player& player,
                                             const std::function<BodyFlood()>& flood, const std::string& host) {
  const std::tuple<std::string, std::size_t, const char*> cases[] = {
      {"GET /ncsi.txt HTTP/1.1", BodyFlood::kBodyBytes / 2, "cut off half-way by their clients"},
      {"GET /ncsi.txt HTTP/1.1", 200, "cut off in the head"},
      {"POST /api/v23/User/GetUserData HTTP/1.1", SIZE_MAX, "calls, unsigned on a port, deeply nested"},
      {"GET /nothing HTTP/1.1", SIZE_MAX, "refused and drained"},
      {"GET /ncsi.txt HTTP/1.1\r\nContent-Length: 5", SIZE_MAX, "malformed"},
      {"GET /ncsi.txt HTTP/1.1\r\nExpect: 100-continue", SIZE_MAX, "waiting to continue"},
      {fmt::format("GET /ncsi.txt HTTP/1.1\r\nHost: {}\r\n\r\nGET /ncsi.txt HTTP/1.1", host), SIZE_MAX, "pipelined"},
  };
  for (const auto& [requestLine, cutAfter, what] : cases) {
    flood().Run(requestLine, 64, 192, cutAfter);
    // Clients that closed are seen to have closed in a moment: each call goes through the front's one thread.
    for (int probe = 0; probe < 200 && backend.HeldRequestBytes() > 0; ++probe) player.Request("GET", "/ncsi.txt");
    EXPECT_EQ(backend.HeldRequestBytes(), 0U) << what;
    EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "ok") << what;
  }
}

// Before, a connection dropped while its read had completed counted its bytes again, never to give them back, and
// once the count passed the bound with no connection left to drop, the backend died of a null dereference.
TEST_F(ServerFront, AFloodOfRequestsWithBodiesEndsNothingAndGivesBackAllThatItHeld) {
  Player player = NewPlayer();
  ExpectAnsweredThroughAFloodOfBodies(*backend, player, [this] { return BodyFlood(Port()); }, true);
  ExpectAllGivenBackAfterEveryKindOfFlood(
      *backend, player, [this] { return BodyFlood(Port()); }, fmt::format("127.0.0.1:{}", Port()));
}

// Before, one caller's calls took every waiting place, and every other caller met 503 "busy".
TEST_F(ServerFront, AFloodOfOneCallersCallsRefusesNoneOfAnothers) {
  Player flooder = NewPlayer();
  const Player other = NewPlayer();
  std::vector<RawClient> flood = HoldEveryWorker(flooder);
  constexpr int kFlood = 80;
  for (int call = kWorkers; call < kWorkers + kFlood; ++call) flood.push_back(Call(flooder, call));
  backend->faults().WaitUntilQueued(static_cast<int>(options.front.maxQueuedRequests));
  std::vector<RawClient> calls;
  for (int call = 0; call < 3; ++call) {
    calls.emplace_back(Port());
    calls.back().Send(Whole(other, GeneralData(0, 0), fmt::format("other {}", call)));
  }
  backend->faults().WaitUntilQueued(static_cast<int>(options.front.maxQueuedRequests) + 3);

  backend->faults().Release();
  for (const RawClient& call : calls) EXPECT_EQ(Status(call.ReadAll()), 200) << "the other caller is answered";
  int refused = 0;
  for (const RawClient& call : flood) refused += Status(call.ReadAll()) == 503;
  EXPECT_EQ(refused, kWorkers + kFlood - kWorkers - static_cast<int>(options.front.maxQueuedRequests))
      << "the flooder's own calls beyond its line";
}

// Pages need no secret. Before, they took the calls' workers and waiting places.
TEST_F(ServerFront, AFloodOfPagesLeavesTheCallsServed) {
  std::promise<void> release;
  const std::shared_future<void> released = release.get_future().share();
  backend->Stop();
  backend->AddRoute({"/slow", [released](const auto&) {
                       released.wait();
                       return Route::Page{"text/plain", "slow"};
                     }});
  backend->Start();
  Player player = NewPlayer();
  std::vector<RawClient> pages;
  for (int page = 0; page < 100; ++page) {
    pages.emplace_back(Port());
    pages.back().Send(fmt::format("GET /slow HTTP/1.1\r\nHost: 127.0.0.1:{}\r\n\r\n", Port()));
  }
  backend->faults().WaitUntilQueued(32);
  // Until every page has been taken or refused.
  for (int wait = 0; wait < 1000 && std::ranges::count_if(
                                        pages, [](const RawClient& page) { return page.Heard(); }) < 100 - 4 - 32;
       ++wait) {
    pages.back().Heard(10);
  }
  EXPECT_EQ(player.Do(AddCurrencies(5, 0)), "ok");
  EXPECT_EQ(player.Coins(), 455);
  release.set_value();
  int served = 0;
  for (const RawClient& page : pages) served += Status(page.ReadAll()) == 200;
  EXPECT_EQ(served, 4 + 32) << "the pages' own workers and waiting places";
}

class ServerSocket : public ServerTest {
 protected:
  ServerSocket() : ServerTest(true) {}

  fs::path Socket() const { return fs::absolute(options.dataFolder / "backend.socket"); }

  std::string Raw(const std::string& head, const std::string& body) const {
    return fmt::format("{}Content-Type: application/json\r\nContent-Length: {}\r\n\r\n{}", head, body.size(), body);
  }
};

TEST_F(ServerSocket, TakesTheOwnersCallsUnsignedWhateverTheHostButNoPagesCalls) {
  EXPECT_EQ(backend->address(), "unix:" + fs::absolute(options.dataFolder / "backend.socket").string());
  EXPECT_EQ(backend->port(), 0);
  Player player = NewPlayer();
  player.secret.clear();
  EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "ok");
  const std::string call = player.Envelope(AddCurrencies(1, 0)).dump();
  const std::pair<std::string, int> cases[] = {
      {"POST /api/v23/User/AddUserCurrencies HTTP/1.1\r\nHost: evil.example\r\n", 200},
      {"POST /api/v23/User/AddUserCurrencies HTTP/1.1\r\n", 200},
      {"POST /api/v23/User/AddUserCurrencies HTTP/1.1\r\nOrigin: http://evil.example\r\n", 403},
  };
  for (const auto& [head, status] : cases) {
    const RawClient client(Socket());
    client.Send(Raw(head, call));
    const std::string answer = client.ReadAll();
    EXPECT_TRUE(answer.starts_with(fmt::format("HTTP/1.1 {}", status))) << head << answer;
    EXPECT_EQ(answer.find(protocol::kAnswerSignatureHeader), std::string::npos) << "nothing is signed there";
  }
  EXPECT_EQ(player.Coins(), 453);
  EXPECT_EQ(Stranger().Request("GET", "/ncsi.txt").body, "Microsoft NCSI");
}

TEST_F(ServerSocket, ShutsOutAnotherUsersProcessBeforeReadingAByte) {
  Player player = NewPlayer();
  const std::string call =
      Raw("POST /api/v23/User/AddUserCurrencies HTTP/1.1\r\n", player.Envelope(AddCurrencies(-450, 0)).dump());
  // What another user meets: 0 refused before any byte came back, 1 not let connect, 2 answered.
  const auto asAnotherUser = [&] {
    const pid_t child = fork();
    if (child == 0) {
      if (setgid(65534) != 0 || setuid(65534) != 0) _exit(3);
      const RawClient client(Socket());
      if (!client.connected()) _exit(1);
      // The backend may have closed the connection before the call is sent.
      client.Send(call);
      _exit(client.ReadAll().empty() ? 0 : 2);
    }
    int status = 0;
    waitpid(child, &status, 0);
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  };
  EXPECT_EQ(asAnotherUser(), 1) << "the folder is its owner's alone";
  // Even where the folder and the socket let others in, the peer's user is checked.
  fs::permissions(folder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(options.dataFolder, fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec);
  fs::permissions(Socket(), fs::perms::all);
  EXPECT_EQ(asAnotherUser(), 0);
  EXPECT_EQ(player.Coins(), 450);
}

TEST_F(ServerSocket, AFloodOfRequestsWithBodiesEndsNothingAndGivesBackAllThatItHeld) {
  Player player = NewPlayer();
  ExpectAnsweredThroughAFloodOfBodies(*backend, player, [this] { return BodyFlood(Socket()); }, false);
  ExpectAllGivenBackAfterEveryKindOfFlood(*backend, player, [this] { return BodyFlood(Socket()); }, "localhost");
}

TEST_F(ServerSocket, ReplacesOnlyASocketThatNobodyListensOn) {
  EXPECT_THROW(Backend(options).Start(), std::runtime_error) << "the socket is in use";
  // What a killed backend leaves behind.
  backend.reset();
  {
    const int stale = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{.sun_family = AF_UNIX};
    std::strncpy(address.sun_path, Socket().c_str(), sizeof address.sun_path - 1);
    ASSERT_EQ(::bind(stale, reinterpret_cast<sockaddr*>(&address), sizeof address), 0);
    ::close(stale);
  }
  EXPECT_EQ(StartError(), "");
  EXPECT_EQ(Stranger().Request("GET", "/ncsi.txt").status, 200);

  const fs::path elsewhere = folder / "elsewhere";
  for (const bool link : {false, true}) {
    backend.reset();
    std::ofstream(elsewhere) << "keep me";
    if (link) {
      fs::create_symlink(elsewhere, options.dataFolder / "backend.socket");
    } else {
      fs::copy_file(elsewhere, options.dataFolder / "backend.socket");
    }
    EXPECT_THAT(StartError(), testing::HasSubstr("something else stands at its name")) << link;
    std::ifstream kept(link ? elsewhere : options.dataFolder / "backend.socket");
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(kept), {}), "keep me") << link;
    fs::remove(options.dataFolder / "backend.socket");
  }
}

TEST_F(ServerSocket, ListensInAFolderWhosePathIsLongerThanASocketsAddressTakes) {
  options.dataFolder = folder / std::string(120, 'd') / "data";
  Restart();
  EXPECT_GT(Socket().string().size(), sizeof(sockaddr_un{}.sun_path));
  Player player = NewPlayer();
  EXPECT_EQ(player.Do(AddCurrencies(1, 0)), "ok");
}

}  // namespace
}  // namespace fk::server
