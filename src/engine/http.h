// Requests that run off the main thread. Everything here is used from the main thread.
//
//   HttpRequest request = Http::Get(url);
//   co_await request;
//   if (request.response().ok()) Use(request.response().body);
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace fk {

struct HttpOptions {
  std::vector<std::pair<std::string, std::string>> headers;
  // Unscaled, and counted from the moment of sending: a post that waits for its turn cannot time out.
  double timeoutSeconds = 30;
  // Whether a "file://" address is read. Otherwise only http and https are, so that an address from outside is safe.
  bool allowFiles = false;
  // A Unix socket that leads to the server, in place of its host and port. An address "unix:SOCKET/PATH", as a
  // backend on its socket is reached, sets it by itself: the socket is the first part of the path that is not a
  // folder, and PATH is asked of it. Whatever the path leads to, the process that listens on the socket must be this
  // user's: that is checked on the connection itself, once it is made and before a byte goes out (foreignPeer).
  std::string unixSocket;
};

struct HttpCall {
  std::string url;
  // Present for a POST.
  std::optional<std::string> body;
  HttpOptions options;
};

struct HttpResponse {
  // 0 when no answer came. A file that was read gives 200.
  int status = 0;
  std::string body;
  // Why the transfer failed; empty when a whole answer came, whatever its status.
  std::string error;
  bool timedOut = false;
  // The socket that the call went to is served by a process of another user, so the call was not sent: the
  // connection was closed before a byte of it went out. A failure of the transport too.
  bool foreignPeer = false;
  // The answer's header fields, as they came.
  std::vector<std::pair<std::string, std::string>> headers;

  // The value of the first field of that name, whatever its case.
  std::optional<std::string> header(std::string_view name) const;
  bool transportFailed() const { return !error.empty(); }
  bool bodyComplete() const { return error.empty(); }
  bool ok() const { return error.empty() && status >= 200 && status < 300; }
};

struct HttpExchange;

// One request, which is done in a later frame than it was made. Dropping it cancels it.
class HttpRequest {
 public:
  // An empty request counts as done, and has failed.
  HttpRequest() = default;
  explicit HttpRequest(std::shared_ptr<HttpExchange> exchange) : exchange_(std::move(exchange)) {}
  HttpRequest(HttpRequest&&) noexcept = default;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  ~HttpRequest() { Cancel(); }

  bool IsDone() const;
  // Until the request is done this is a failure.
  const HttpResponse& response() const;
  // Leaves the request empty.
  void Cancel();

 private:
  std::shared_ptr<HttpExchange> exchange_;
};

namespace Http {

// Any number run at once. Redirects are followed.
[[nodiscard]] HttpRequest Get(std::string url, HttpOptions options = {});
// Posts go out one at a time, in the order in which they were made, and never wait for a Get.
[[nodiscard]] HttpRequest Post(std::string url, std::string body, HttpOptions options = {});

// While it is off, everything but files fails, including what is on its way.
bool isNetworkOn();
void SetNetworkOn(bool on);

// For tests: takes the place of the network. It is given each call when that is sent, and may answer at once, later
// or never. An empty one brings the network back.
using Answer = std::function<void(HttpResponse)>;
using Transport = std::function<void(const HttpCall&, Answer)>;
void SetTransport(Transport transport);

}  // namespace Http

}  // namespace fk
