#include "server/http_front.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <charconv>
#include <future>
#include <mutex>
#include <regex>
#include <sstream>
#include <thread>

#include <fmt/format.h>
#include <boost/asio/as_tuple.hpp>
#include <boost/asio/co_spawn.hpp>
#include <boost/asio/detached.hpp>
#include <boost/asio/post.hpp>
#include <boost/asio/use_awaitable.hpp>
#include <boost/asio/write.hpp>
#include <boost/beast/core/string.hpp>
#include <boost/beast/http.hpp>

#include "protocol/call_signature.h"
#include "protocol/envelope.h"
#include "server/api.h"
#include "server/caller_key.h"
#include "server/front_session.h"
#include "server/listener.h"
#include "server/workers.h"

namespace fk::server {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using asio::awaitable;
using Clock = std::chrono::steady_clock;
constexpr auto kNoThrow = asio::as_tuple(asio::use_awaitable);

// External ids are taken on trust, so the backend must never be reachable from another machine.
constexpr char kLoopback[] = "127.0.0.1";
constexpr std::size_t kCallWorkers = 16;
// The pages (the probe, tiles and pictures) need no secret, so they have workers and places of their own, and each
// route a line of its own among them: a flood of tiles neither takes the calls' places nor starves the probe.
constexpr std::size_t kPageWorkers = 4;
constexpr std::size_t kMaxQueuedPages = 32;
// Calls wait in a line for each account (FrontLimits::maxQueuedRequests), and in all at most this many.
constexpr std::size_t kMaxQueuedCalls = 1024;
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// A refused request is still read this far: closing on unread data would cost the client its answer.
constexpr std::size_t kMaxDrainedBytes = 16 * kMaxBodyBytes;
// Matching a regular expression takes stack in proportion to the text.
constexpr std::size_t kMaxRouteLength = 512;
// What the connections being read may hold together. Beyond it the oldest are dropped: a request that arrives at
// once is read within a moment of its accept, so the oldest are the slowest. Answers that wait for their clients are
// as many at most.
constexpr std::size_t kMaxWaitingConnections = 256;
constexpr std::size_t kMaxHeldBytes = 32 << 20;
constexpr std::size_t kChunkBytes = 16 << 10;

struct Refused {
  int status;
  std::string text;
};

// "User/BuyItem" for "/api/v23/User/BuyItem"; empty for a path outside the API.
std::string_view EndpointPath(std::string_view path) {
  const std::string prefix = fmt::format("/api/v{}/", protocol::kClientVersion);
  return path.starts_with(prefix) ? path.substr(prefix.size()) : "";
}

bool IsMediaType(std::string_view value, std::string_view type) {
  value = value.substr(0, value.find(';'));
  while (value.ends_with(' ') || value.ends_with('\t')) value.remove_suffix(1);
  return beast::iequals(value, type);
}

std::optional<Ticks> ParseTicks(std::string_view text) {
  Ticks ticks = 0;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), ticks);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return ticks;
}

// Bounds each line of the head, their number and their length together as they come, before the head is whole: the
// parser takes the lines that are whole as they come, and bounds only what it holds of the rest.
class HeadLines {
 public:
  explicit HeadLines(const FrontLimits& limits) : limits_(limits) {}

  // Takes the bytes as they arrive, and nothing once the head has ended.
  std::optional<Refused> Take(std::string_view bytes) {
    while (!ended_ && !bytes.empty()) {
      const std::size_t newline = bytes.find('\n');
      const std::size_t taken = newline == std::string_view::npos ? bytes.size() : newline + 1;
      const char before = taken >= 2 ? bytes[taken - 2] : last_;
      length_ += taken;
      total_ += taken;
      if (length_ > limits_.maxLineBytes) {
        return lines_ == 0 ? Refused{414, "the request line is too long"} : Refused{431, "a header line is too long"};
      }
      if (total_ > limits_.maxHeadBytes) return Refused{431, "the head is too long"};
      if (newline != std::string_view::npos) {
        if (length_ == 1 || (length_ == 2 && before == '\r')) {
          ended_ = true;
        } else if (++lines_ > limits_.maxHeaderLines + 1) {
          return Refused{431, "there are too many header lines"};
        }
        length_ = 0;
      }
      last_ = bytes[taken - 1];
      bytes.remove_prefix(taken);
    }
    return std::nullopt;
  }

 private:
  const FrontLimits& limits_;
  // Of the line so far, its end among them, and of the lines before it, the request line among them.
  std::size_t length_ = 0;
  std::size_t lines_ = 0;
  std::size_t total_ = 0;
  char last_ = 0;
  bool ended_ = false;
};

// A whole answer, as it goes out. The answer to a signed call is signed in turn; a lost one keeps only its head.
std::string Answer(int status, std::string_view type, std::string body, std::string_view secret,
                   std::string_view callSignature, bool headOnly = false) {
  http::response<http::empty_body> answer{static_cast<http::status>(status), 11};
  answer.set(http::field::content_type, type);
  answer.keep_alive(false);
  if (!callSignature.empty()) {
    answer.set(protocol::kAnswerSignatureHeader, protocol::SignAnswer(secret, status, callSignature, body));
  }
  answer.content_length(body.size());
  std::ostringstream head;
  head << answer.base();
  std::string bytes = std::move(head).str();
  if (!headOnly) bytes.append(body);
  return bytes;
}

// Sends what the socket takes at once of the bytes from `sent` on, and moves `sent` past them. False if the
// connection is broken.
bool SendWhatFits(int socket, std::string_view bytes, std::size_t& sent) {
  while (sent < bytes.size()) {
    const ssize_t count = ::send(socket, bytes.data() + sent, bytes.size() - sent, MSG_DONTWAIT | MSG_NOSIGNAL);
    if (count > 0) {
      sent += static_cast<std::size_t>(count);
    } else if (count < 0 && errno == EINTR) {
      continue;
    } else {
      return count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK);
    }
  }
  return true;
}

using Connection = FrontSession;

// A request read whole, as a worker answers it.
struct Whole {
  std::string method;
  std::string target;
  std::string requestId;
  std::string body;
  const Endpoint* endpoint = nullptr;
  const Route* route = nullptr;
  std::vector<std::string> groups;
  // The call's, when it comes through a port; its time, and whether the body bore it out.
  std::string signature;
  Ticks time = 0;
  bool verified = false;
  // What the head alone refused, of a call that bears a signature: it is answered, signed, once the body has shown
  // that the signature holds.
  std::optional<Refused> refusal;

  std::string_view path() const { return std::string_view(target).substr(0, target.find('?')); }
  // What its refusals and answers are signed with: nothing until the call has proved itself.
  std::string_view proof() const { return verified ? std::string_view(signature) : ""; }
};

}  // namespace

class HttpFront::Door {
 public:
  Door(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults, std::string secret)
      : limits_(options.front),
        api_(api),
        faults_(faults),
        log_(options.log),
        clock_(options.clock),
        secret_(std::move(secret)),
        listener_(io_, options.port, options.dataFolder),
        calls_(kCallWorkers, limits_.maxQueuedRequests, kMaxQueuedCalls, Noting(), clock_),
        pages_(kPageWorkers, kMaxQueuedPages, kMaxQueuedPages, Noting(), clock_) {
    for (const Route& route : routes) routes_.emplace_back(std::regex(route.pattern), route);
    faults_.SetStopping(false);
    asio::co_spawn(io_, Accept(), asio::detached);
    thread_ = std::thread([this] { io_.run(); });
  }

  // Closes at once whatever is being read or sent, refuses the requests that wait for a worker, and makes held calls
  // fail, so that only the calls being applied hold the stop; their clients get what they take at once.
  ~Door() {
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
    }
    std::promise<void> closed;
    asio::post(io_, [&] {
      listener_.acceptor().close();
      for (List* list : {&reading_, &writing_}) {
        while (!list->empty()) CloseOldest(*list);
      }
      closed.set_value();
    });
    closed.get_future().wait();
    io_.stop();
    thread_.join();
    calls_.Close();
    pages_.Close();
    faults_.SetStopping(true);
    calls_.Join();
    pages_.Join();
  }

  int port() const { return listener_.port(); }
  std::size_t heldBytes() const { return readBytes_.total(); }

 private:
  using List = FrontSession::List;

  std::function<void(int)> Noting() {
    return [this](int change) { faults_.NoteQueued(change); };
  }

  awaitable<void> Accept() {
    // So that an accept finds out at once that no connection waits.
    listener_.acceptor().non_blocking(true);
    for (;;) {
      auto [error, socket] = co_await listener_.acceptor().async_accept(kNoThrow);
      if (!listener_.acceptor().is_open()) co_return;
      if (error) {
        // Out of descriptors, say: the connections that hold them end within their deadlines.
        asio::steady_timer pause(io_, std::chrono::milliseconds(10));
        co_await pause.async_wait(kNoThrow);
        continue;
      }
      Take(std::move(socket));
      // The connections that wait to be accepted are taken at once, so that a flood of them, which the oldest-first
      // bound below then sheds, does not queue a newcomer behind all that they sent.
      for (std::size_t more = 0; more < kMaxWaitingConnections; ++more) {
        Socket next(io_);
        listener_.acceptor().accept(next, error);
        if (error) break;
        Take(std::move(next));
      }
    }
  }

  void Take(Socket socket) {
    // On the socket, another user's process is shut out before a byte of it is read.
    if (listener_.onSocket() && !IsOwnUsers(socket)) return;
    if (!listener_.onSocket()) {
      const int on = 1;
      ::setsockopt(socket.native_handle(), IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
    }
    const auto connection = std::make_shared<Connection>(std::move(socket));
    Enter(connection, reading_);
    Arm(connection, limits_.requestDeadline);
    while (reading_.size() > kMaxWaitingConnections) CloseOldest(reading_, true);
    asio::co_spawn(io_, Receive(connection), asio::detached);
  }

  awaitable<void> Receive(std::shared_ptr<Connection> connection) {
    Whole whole;
    std::optional<Refused> refusal = co_await Read(*connection, whole);
    if (connection->closed()) co_return;
    if (!refusal && !whole.signature.empty()) {
      const std::string expected = protocol::SignCall(secret_, {.method = whole.method,
                                                                .path = whole.target,
                                                                .requestId = whole.requestId,
                                                                .time = whole.time,
                                                                .body = whole.body});
      whole.verified = protocol::SameSignature(expected, whole.signature);
      refusal = whole.verified ? std::move(whole.refusal) : Refused{403, protocol::kWrongSignature};
    }
    const std::string proof(whole.proof());
    if (!refusal && HandOver(connection, std::move(whole))) co_return;
    co_await Refuse(connection, refusal.value_or(Refused{503, "busy"}), proof);
  }

  // The request, within its deadline. A refusal is due as soon as the head shows one.
  awaitable<std::optional<Refused>> Read(Connection& connection, Whole& whole) {
    http::request_parser<http::string_body> parser;
    parser.header_limit(static_cast<std::uint32_t>(limits_.maxHeadBytes));
    parser.body_limit(kMaxBodyBytes);
    HeadLines lines(limits_);
    bool vetted = false;
    beast::flat_buffer& buffer = connection.buffer;
    while (!parser.is_done()) {
      const auto [error, count] = co_await connection.socket.async_read_some(buffer.prepare(kChunkBytes), kNoThrow);
      if (connection.closed()) co_return std::nullopt;
      if (connection.expired) co_return Refused{408, "the request took too long"};
      if (error) {
        Close(connection);
        co_return std::nullopt;
      }
      buffer.commit(count);
      if (auto refusal = lines.Take({static_cast<const char*>(buffer.data().data()) + buffer.size() - count, count})) {
        co_return refusal;
      }
      while (buffer.size() > 0 && !parser.is_done()) {
        beast::error_code parsed;
        buffer.consume(parser.put(buffer.data(), parsed));
        if (parsed == http::error::need_more) break;
        if (parsed == http::error::header_limit) co_return Refused{431, "the head is too long"};
        if (parsed == http::error::body_limit) {
          // What the head refused comes first, unsigned: the body that would show the signature to hold is not read.
          std::optional<Refused> refusal = vetted ? std::move(whole.refusal) : Vet(parser.get(), whole);
          co_return refusal.value_or(Refused{413, "the body is too long"});
        }
        if (parsed) co_return Refused{400, "the request cannot be read"};
        if (parser.is_header_done() && !std::exchange(vetted, true)) {
          if (auto refusal = Vet(parser.get(), whole)) {
            // A refusal of a call whose signature may hold waits for the body, so that it can be signed.
            if (whole.signature.empty()) co_return refusal;
            whole.refusal = std::move(refusal);
          }
          if (beast::iequals(parser.get()[http::field::expect], "100-continue")) {
            co_await asio::async_write(connection.socket, asio::buffer("HTTP/1.1 100 Continue\r\n\r\n", 25), kNoThrow);
            if (connection.closed()) co_return std::nullopt;
            if (connection.expired) co_return Refused{408, "the request took too long"};
          }
        }
      }
      Hold(connection, buffer.size() + parser.get().body().size());
      if (connection.closed()) co_return std::nullopt;
    }
    whole.method = parser.get().method_string();
    whole.target = parser.get().target();
    whole.requestId = parser.get()[protocol::kRequestIdHeader];
    whole.body = std::move(parser.get().body());
    co_return std::nullopt;
  }

  // What a whole head must show before its body is read. A web page may send a simple POST to any port without
  // asking, and any user's process may reach a port, so on a port calls from pages (an Origin, a body that is not
  // JSON, another name of the host, as DNS rebinding gives) are refused, and every request that may change something
  // must be signed with the secret, which only the owner's programs can read. On the socket, which only the owner's
  // programs reach, no signature is needed and the host is not looked at. The pages that GET reads (the probe, tiles
  // and pictures) hold nothing of any account.
  std::optional<Refused> Vet(const http::request_header<>& head, Whole& whole) const {
    const bool isPage = head.method() == http::verb::get || head.method() == http::verb::head;
    if (!listener_.onSocket() && !IsOwnHost(head[http::field::host])) {
      return Refused{421, fmt::format("the host must be {0}:{1} or localhost:{1}", kLoopback, listener_.port())};
    }
    if (head.find(http::field::origin) != head.end()) return Refused{403, "calls from web pages are refused"};
    if (!isPage && !listener_.onSocket()) {
      const std::optional<Ticks> time = ParseTicks(head[protocol::kCallTimeHeader]);
      const std::string_view signature = head[protocol::kCallSignatureHeader];
      if (!time || signature.empty()) return Refused{403, protocol::kWrongSignature};
      if (*time < clock_() - protocol::kCallTimeTolerance || *time > clock_() + protocol::kCallTimeTolerance) {
        return Refused{403, protocol::kCallTimeOff};
      }
      whole.signature = signature;
      whole.time = *time;
    }
    if (!isPage && !IsMediaType(head[http::field::content_type], "application/json")) {
      return Refused{415, "the body must be application/json"};
    }

    const std::string_view target = head.target();
    const std::string_view path = target.substr(0, target.find('?'));
    if ((whole.endpoint = FindEndpoint(EndpointPath(path)))) {
      return head.method() == http::verb::post ? std::nullopt : std::optional(Refused{405, "use POST"});
    }
    for (const auto& [pattern, route] : routes_) {
      std::match_results<std::string_view::const_iterator> match;
      if (path.size() > kMaxRouteLength || !std::regex_match(path.begin(), path.end(), match, pattern)) continue;
      if (!isPage) return Refused{405, "use GET"};
      whole.route = &route;
      for (std::size_t group = 1; group < match.size(); ++group) whole.groups.push_back(match[group].str());
      return std::nullopt;
    }
    return Refused{404, "not found"};
  }

  // A client leaves the default port out, so that a host without one is on port 80.
  bool IsOwnHost(std::string_view host) const {
    const int port = listener_.port();
    return std::ranges::any_of(std::initializer_list<std::string_view>{kLoopback, "localhost"}, [&](auto name) {
      return beast::iequals(host, fmt::format("{}:{}", name, port)) || (port == 80 && beast::iequals(host, name));
    });
  }

  // Gives the request to a worker. False, when the caller's line is full, leaves the connection to its refusal.
  bool HandOver(const std::shared_ptr<Connection>& connection, Whole whole) {
    Leave(*connection);
    const bool isPage = whole.route != nullptr;
    const std::string caller = isPage ? whole.route->pattern : CallerOf(whole.body);
    const std::string proof(whole.proof());
    const auto request = std::make_shared<const Whole>(std::move(whole));
    Workers::Job job{.run = [this, connection, request] { Deliver(connection, Serve(*request)); },
                     .refuse =
                         [this, connection, proof](bool stopping) {
                           Deliver(connection, Answer(503, "text/plain", stopping ? "the backend is stopping" : "busy",
                                                      secret_, proof));
                         }};
    if ((isPage ? pages_ : calls_).Offer(caller, std::move(job))) return true;
    Enter(connection, reading_);
    Arm(connection, limits_.requestDeadline);
    return false;
  }

  // On a worker.
  std::string Serve(const Whole& whole) {
    const std::optional<Fault> fault = faults_.BeginRequest(whole.endpoint ? whole.endpoint->path : whole.path());
    int status = 200;
    Route::Page page{"text/plain", ""};
    try {
      if (fault == Fault::ServerError) {
        status = 500;
        page.body = "injected fault";
      } else if (fault == Fault::Rubbish) {
        page.body = "<html>This is not what you asked for.";
      } else if (whole.endpoint) {
        // A signed call is applied at most once: the Api remembers what it took.
        const auto signedCall = whole.verified ? std::optional(SignedCall{whole.signature, whole.time}) : std::nullopt;
        page = {"application/json", api_.Serve(*whole.endpoint, whole.body, whole.requestId, signedCall)};
      } else if (std::optional<Route::Page> served = whole.route->serve(whole.groups)) {
        page = std::move(*served);
      } else {
        throw Rejection{404, "not found"};
      }
    } catch (const Rejection& rejection) {
      // The log gets only texts of our own: nothing that a client sent.
      if (whole.endpoint) {
        log_(fmt::format("{} was rejected with {}: {}", whole.endpoint->path, rejection.status, rejection.reason));
      }
      status = rejection.status;
      page = {"text/plain", rejection.reason};
    } catch (const std::exception& error) {
      log_(fmt::format("{} failed: {}", whole.endpoint ? whole.endpoint->path : "A page", error.what()));
      status = 500;
      page = {"text/plain", "internal error"};
    }
    faults_.EndRequest();
    const bool headOnly = whole.method == "HEAD" || (fault == Fault::Lose && status == 200);
    return Answer(status, page.contentType, std::move(page.body), secret_, whole.proof(), headOnly);
  }

  // On a worker, or at the stop: what the client does not take at once is left to the front's thread, which gives it
  // as long as a request has. From the stop on, the client gets only what it takes at once.
  void Deliver(const std::shared_ptr<Connection>& connection, std::string bytes) {
    std::size_t sent = 0;
    const bool open = SendWhatFits(connection->socket.native_handle(), bytes, sent);
    const std::scoped_lock lock(mutex_);
    if (!open || sent == bytes.size() || stopping_) {
      connection->Close();
      return;
    }
    asio::post(io_, [this, connection, bytes = std::make_shared<std::string>(std::move(bytes)), sent] {
      if (connection->closed()) return;
      Enter(connection, writing_);
      Arm(connection, limits_.requestDeadline);
      Hold(*connection, bytes->size() - sent);
      asio::async_write(connection->socket, asio::buffer(*bytes) + sent,
                        [this, connection, bytes](auto, auto) { Close(*connection); });
      // Answers that wait for their clients are as many at most as the requests that are read, and hold as much.
      while (writing_.size() > kMaxWaitingConnections || answerBytes_.total() > limits_.maxAnswerBytes) {
        CloseOldest(writing_);
      }
    });
  }

  // Answers with the refusal, and reads on for a while before closing.
  awaitable<void> Refuse(std::shared_ptr<Connection> connection, Refused refusal, std::string proof) {
    Connection& refused = *connection;
    refused.draining = true;
    refused.buffer.clear();
    refused.buffer.shrink_to_fit();
    Hold(refused, 0);
    Arm(connection, limits_.requestDeadline);
    const std::string bytes = Answer(refusal.status, "text/plain", std::move(refusal.text), secret_, proof);
    auto [error, count] = co_await asio::async_write(refused.socket, asio::buffer(bytes), kNoThrow);
    if (!error && !refused.closed()) {
      refused.socket.shutdown(asio::socket_base::shutdown_send, error);
      for (std::size_t total = 0; !error && total <= kMaxDrainedBytes && !refused.closed(); total += count) {
        std::tie(error, count) = co_await refused.socket.async_read_some(asio::buffer(drained_), kNoThrow);
      }
    }
    Close(refused);
  }

  // Ends the connection's waits when the time runs out.
  void Arm(const std::shared_ptr<Connection>& connection, Clock::duration length) {
    connection->expired = false;
    connection->deadline.expires_after(length);
    connection->deadline.async_wait([weak = std::weak_ptr(connection), stage = ++connection->stage](auto error) {
      const std::shared_ptr<Connection> connection = weak.lock();
      if (error || !connection || connection->stage != stage || connection->closed()) return;
      connection->expired = true;
      connection->socket.cancel(error);
    });
  }

  // Connections being read, and answers going out, are listed from the oldest on, so that a stop can close them, and
  // the front can drop the oldest. The lists hold them weakly: what reads, writes or answers them owns them.
  void Enter(const std::shared_ptr<Connection>& connection, List& list) {
    connection->list = &list;
    connection->place = list.insert(list.end(), connection);
  }

  void Leave(Connection& connection) {
    Hold(connection, 0);
    ++connection.stage;
    connection.deadline.cancel();
    if (connection.list) std::exchange(connection.list, nullptr)->erase(connection.place);
  }

  // What a connection holds, counted with the requests being read or the answers going out, as it is listed. The
  // oldest that hold bytes of requests are dropped while the requests hold too much: all of those are listed.
  void Hold(Connection& connection, std::size_t bytes) {
    connection.Hold(connection.list == &writing_ ? answerBytes_ : readBytes_, bytes);
    while (readBytes_.total() > kMaxHeldBytes) {
      const auto holder = std::ranges::find_if(reading_, [](const auto& other) {
        const std::shared_ptr<Connection> listed = other.lock();
        return listed && listed->held() > 0;
      });
      if (holder == reading_.end()) break;
      Drop(*holder->lock());
    }
  }

  void Drop(Connection& connection) {
    if (connection.closed()) return;
    std::size_t sent = 0;
    const std::string busy = Answer(503, "text/plain", "busy", secret_, "");
    if (!connection.draining) SendWhatFits(connection.socket.native_handle(), busy, sent);
    Close(connection);
  }

  // The first of the list, with a 503 if it is dropped while it is being read.
  void CloseOldest(List& list, bool drop = false) {
    const std::shared_ptr<Connection> oldest = list.front().lock();
    if (!oldest) {
      list.pop_front();
    } else if (drop) {
      Drop(*oldest);
    } else {
      Close(*oldest);
    }
  }

  // Once for each connection; a completion that comes after it finds the connection closed, and leaves it so.
  void Close(Connection& connection) {
    if (!connection.Close()) return;
    Leave(connection);
  }

  const FrontLimits limits_;
  Api& api_;
  Faults& faults_;
  const std::function<void(const std::string&)> log_;
  const std::function<Ticks()> clock_;
  const std::string secret_;
  std::vector<std::pair<std::regex, Route>> routes_;

  // What the connections hold, the requests being read and the answers going out. They outlive the io_context, whose
  // end destroys the handlers that still own connections.
  HeldBytes readBytes_;
  HeldBytes answerBytes_;
  // On the front's thread.
  List reading_;
  List writing_;
  std::array<char, kChunkBytes> drained_;

  asio::io_context io_;
  Listener listener_;

  std::mutex mutex_;
  bool stopping_ = false;
  Workers calls_;
  Workers pages_;
  std::thread thread_;
};

HttpFront::HttpFront(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults,
                     std::string secret)
    : door_(std::make_unique<Door>(options, api, routes, faults, std::move(secret))) {}

HttpFront::~HttpFront() = default;

int HttpFront::port() const { return door_->port(); }

std::size_t HttpFront::heldBytes() const { return door_->heldBytes(); }

}  // namespace fk::server
