/*
 * Carries HTTP calls from the caller to the wire and brings their answers back to the main thread.
 * Http::Get and Http::Post hand a call to one shared client: a get is sent at once, while a post
 * queues until no other post is out. An answer, whether it comes from the wire, a test transport,
 * a timeout or the network switch, is posted to the main thread, where the first one is stored and
 * later ones are dropped. A watch that posts itself again while requests are open finds the
 * timeouts and moves the queue on.
 */
#include "engine/http.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <deque>

#include "engine/clock.h"
#include "engine/http_wire.h"
#include "engine/main_thread.h"
#include "engine/singleton.h"

namespace fk {

// Shared by the caller's HttpRequest and the client's lists. Answers on their way hold it only
// weakly, so one that comes after a cancel finds nothing to fill in.
struct HttpExchange {
  std::uint64_t id = 0;
  HttpCall call;
  // In unscaled seconds, once it is sent.
  double deadline = 0;
  std::optional<HttpResponse> response;

  bool isPost() const { return call.body.has_value(); }
  bool needsNetwork() const { return !call.url.starts_with("file://"); }
};

namespace {

using Exchange = std::shared_ptr<HttpExchange>;

class HttpClient {
 public:
  HttpRequest Start(HttpCall call) {
    const auto exchange = std::make_shared<HttpExchange>(HttpExchange{++lastId_, std::move(call)});
    if (exchange->isPost()) {
      waitingPosts_.push_back(exchange);
      SendNextPost();
    } else {
      Send(exchange);
    }
    KeepWatch();
    return HttpRequest(exchange);
  }

  // The next post is left to the watch, so that dropping a whole queue at shutdown sends none of it.
  void Forget(const Exchange& exchange) {
    std::erase(waitingPosts_, exchange);
    if (std::erase(sent_, exchange) && wire_) wire_->Cancel(exchange->id);
  }

  bool networkOn = true;
  Http::Transport transport;

 private:
  void Send(const Exchange& exchange) {
    // A call sent at 12.5 with a timeout of 30 seconds is due at 42.5.
    exchange->deadline = Singleton<Clock>().unscaledSeconds() + exchange->call.options.timeoutSeconds;
    sent_.push_back(exchange);
    if (!networkOn && exchange->needsNetwork()) return AnswerFor(exchange)(NetworkOff());
    if (transport) return transport(exchange->call, AnswerFor(exchange));
    if (!wire_) wire_.emplace();
    wire_->Send(exchange->id, exchange->call, AnswerFor(exchange));
  }

  void SendNextPost() {
    // A post stays in sent_ until it is answered or forgotten, so one found there holds back the
    // next.
    if (waitingPosts_.empty() || std::ranges::any_of(sent_, &HttpExchange::isPost)) return;
    const Exchange next = waitingPosts_.front();
    waitingPosts_.pop_front();
    Send(next);
  }

  static HttpResponse NetworkOff() { return {.error = "The network is off"}; }

  static Http::Answer AnswerFor(std::weak_ptr<HttpExchange> weak) {
    return [weak](HttpResponse response) {
      PostToMainThread([weak, response = std::move(response)]() mutable {
        if (const Exchange exchange = weak.lock()) Singleton<HttpClient>().Finish(exchange, std::move(response));
      });
    };
  }

  void Finish(const Exchange& exchange, HttpResponse response) {
    if (exchange->response) return;
    exchange->response = std::move(response);
    // Must come before SendNextPost, which would otherwise find this very post in sent_ and send
    // nothing.
    Forget(exchange);
    SendNextPost();
  }

  // Looks at the open requests once a frame, for as long as there are any.
  void KeepWatch() {
    // One watch is posted at a time, however many requests start within a frame.
    if (watching_ || (sent_.empty() && waitingPosts_.empty())) return;
    watching_ = true;
    PostToMainThread([this] {
      // Cleared first, or the KeepWatch below would return at once and no later timeout would be
      // noticed.
      watching_ = false;
      for (const Exchange& exchange : std::vector(sent_)) {
        if (!networkOn && exchange->needsNetwork()) {
          AnswerFor(exchange)(NetworkOff());
        } else if (Singleton<Clock>().unscaledSeconds() >= exchange->deadline) {
          // Queued behind the real answer, if that has arrived during a long frame.
          AnswerFor(exchange)({.error = "The request timed out", .timedOut = true});
        }
      }
      SendNextPost();
      KeepWatch();
    });
  }

  std::uint64_t lastId_ = 0;
  std::deque<Exchange> waitingPosts_;
  std::vector<Exchange> sent_;
  bool watching_ = false;
  std::optional<HttpWire> wire_;
};

}  // namespace

std::optional<std::string> HttpResponse::header(std::string_view name) const {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  for (const auto& [field, value] : headers) {
    // "content-type" finds "Content-Type", but "content" does not, since the lengths must match
    // too.
    if (std::ranges::equal(field, name, [&](char a, char b) { return lower(a) == lower(b); })) return value;
  }
  return std::nullopt;
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    // Letting go of the old exchange is not enough: the client's lists would still hold it, and
    // the request would run on.
    Cancel();
    exchange_ = std::move(other.exchange_);
  }
  return *this;
}

bool HttpRequest::IsDone() const { return !exchange_ || exchange_->response; }

const HttpResponse& HttpRequest::response() const {
  static const HttpResponse kNone{.error = "The request has no answer"};
  return exchange_ && exchange_->response ? *exchange_->response : kNone;
}

void HttpRequest::Cancel() {
  // Moved out first, so that the request ends up empty even without a client, and the exchange
  // outlives its removal from the lists.
  const Exchange exchange = std::move(exchange_);
  HttpClient* const client = SingletonIfAny<HttpClient>();
  if (exchange && client) client->Forget(exchange);
}

HttpRequest Http::Get(std::string url, HttpOptions options) {
  return Singleton<HttpClient>().Start({std::move(url), std::nullopt, std::move(options)});
}

HttpRequest Http::Post(std::string url, std::string body, HttpOptions options) {
  return Singleton<HttpClient>().Start({std::move(url), std::move(body), std::move(options)});
}

bool Http::isNetworkOn() { return Singleton<HttpClient>().networkOn; }
void Http::SetNetworkOn(bool on) { Singleton<HttpClient>().networkOn = on; }
void Http::SetTransport(Transport transport) { Singleton<HttpClient>().transport = std::move(transport); }

}  // namespace fk
