#pragma once

#include <chrono>
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "protocol/ticks.h"
#include "server/faults.h"
#include "server/settings.h"

namespace fk::server {

class Api;
class HttpFront;

// How long and how large a request may be before the HTTP front gives up on it. Tests make them small.
struct FrontLimits {
  // For the whole request, head and body, from the moment its connection is accepted. Beyond it the client gets a 408.
  // An answer has as long again from its first byte, and is then cut off.
  std::chrono::milliseconds requestDeadline{10'000};
  // Beyond these the client gets a 431 (a 414 for a request line that is too long). A line counts its line end, as
  // the parser does, which takes no longer one.
  std::size_t maxLineBytes = 8 << 10;
  std::size_t maxHeaderLines = 100;
  // The whole head, line ends and all.
  std::size_t maxHeadBytes = 32 << 10;
  // Whole calls of one caller that wait for a worker. Beyond it that caller gets a 503, and sends the call again later;
  // the calls of other callers still find room.
  std::size_t maxQueuedRequests = 64;
  // What the answers that their clients have not taken may hold together, beyond what the sockets took. Beyond it the
  // oldest are dropped.
  std::size_t maxAnswerBytes = 32 << 20;
};

struct BackendOptions {
  // Holds the database, backend.sqlite. Made if it is missing.
  std::filesystem::path dataFolder;
  std::filesystem::path contentFolder;
  // None listens on the data folder's socket, protocol::kSocketFileName, for the programs of this user alone. A port
  // on the loopback interface takes only signed calls (protocol/call_signature.h); 0 picks a free one.
  std::optional<int> port;
  Settings settings;
  FrontLimits front;
  // Makes opponents repeatable. Account ids are unpredictable whatever it is.
  std::optional<std::uint64_t> seed;

  // These two are called on the backend's own threads. Without them it reads the system clock and logs to stderr.
  std::function<protocol::Ticks()> clock;
  std::function<void(const std::string& line)> log;
};

// Something to GET beside the API, such as map tiles.
struct Route {
  struct Page {
    std::string contentType;
    std::string body;
  };

  // A regular expression for the whole path.
  std::string pattern;
  // Gets the expression's groups, and runs on several threads at once. No page means 404.
  std::function<std::optional<Page>(const std::vector<std::string>& groups)> serve;
};

// The game's backend: an HTTP server on a Unix socket in its data folder, or on a port of the loopback interface, with
// threads of its own. The game embeds one, and fendrake-server is nothing but one. On the socket only this user's
// programs are let in; on a port, only calls signed with the data folder's secret reach the API.
// docs/backend.md describes what it answers.
class Backend {
 public:
  // Reads the content pack and opens the database. Throws std::runtime_error, with a message fit to show, if either
  // is unusable.
  explicit Backend(BackendOptions options);
  ~Backend();

  // Takes effect at the next Start.
  void AddRoute(Route route);

  // Answers from the moment Start returns; throws std::runtime_error if the port or the socket is taken. After a Stop
  // it starts again on the same port. Stop lets the calls being applied finish, and closes every other connection at
  // once, even one whose request is still arriving. Each does nothing when it has nothing to do.
  void Start();
  void Stop();
  bool IsRunning() const { return front_ != nullptr; }

  // Known from the first Start on; 0 on the socket. The address is "http://127.0.0.1:PORT", or "unix:PATH" with the
  // socket's absolute path (protocol/backend_address.h).
  int port() const { return options_.port.value_or(0); }
  std::string address() const;
  std::filesystem::path socketFile() const;
  // What signs every call on a port (protocol/call_signature.h), and the file in the data folder that holds it for
  // the owner's other programs. Never log it.
  const std::string& secret() const { return secret_; }
  std::filesystem::path secretFile() const;

  Faults& faults() { return faults_; }
  // The JSON of an account as it is stored, for tests that compare it with what a game holds; none if it is unknown.
  std::optional<std::string> AccountJson(const std::string& deviceId);
  // For tests: the bytes of requests that the HTTP front has read and holds, not yet handed to a worker.
  std::size_t HeldRequestBytes() const;

 private:
  BackendOptions options_;
  std::vector<Route> routes_;
  Faults faults_;
  std::unique_ptr<Api> api_;
  std::string secret_;
  std::unique_ptr<HttpFront> front_;
};

}  // namespace fk::server
