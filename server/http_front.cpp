#include "server/http_front.h"

#include <fmt/format.h>
#include <httplib.h>
#include <sys/socket.h>

#include "protocol/envelope.h"
#include "server/api.h"

namespace fk::server {
namespace {

// External ids are taken on trust, so the backend must never be reachable from another machine.
constexpr char kLoopback[] = "127.0.0.1";
constexpr std::size_t kWorkerCount = 16;
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// A body that is too long is still read this far: closing on unread data would cost the client its answer.
constexpr std::size_t kMaxDrainedBytes = 16 * kMaxBodyBytes;
// Matching a regular expression takes stack in proportion to the text.
constexpr std::size_t kMaxRouteLength = 512;

// "User/BuyItem" for "/api/v23/User/BuyItem"; empty for a path outside the API.
std::string_view EndpointPath(std::string_view path) {
  const std::string prefix = fmt::format("/api/v{}/", protocol::kClientVersion);
  return path.starts_with(prefix) ? path.substr(prefix.size()) : "";
}

bool HasBody(const httplib::Request& request) {
  return request.method == "POST" || request.method == "PUT" || request.method == "PATCH" || request.method == "DELETE";
}

// Keeps one byte more than is allowed, so that the excess shows. A broken transfer gives an empty body.
std::string ReadBody(const httplib::Request& request, const httplib::ContentReader& reader) {
  std::string body;
  if (request.is_multipart_form_data()) return body;
  std::size_t received = 0;
  const bool complete = reader([&](const char* data, std::size_t size) {
    body.append(data, std::min(size, kMaxBodyBytes + 1 - body.size()));
    received += size;
    return received <= kMaxDrainedBytes;
  });
  if (!complete && received <= kMaxBodyBytes) body.clear();
  return body;
}

void Respond(httplib::Response& response, int status, const std::string& text) {
  response.status = status;
  response.set_content(text, "text/plain");
}

void BreakConnection(httplib::Response& response) {
  response.set_content_provider(1, "application/json",
                                [](std::size_t, std::size_t, httplib::DataSink&) { return false; });
}

}  // namespace

class HttpFront::Listener : public httplib::Server {
 public:
  Listener() {
    new_task_queue = [] { return new httplib::ThreadPool(kWorkerCount); };
    // An idle connection would tie up a worker and delay Stop, and a new one costs next to nothing on loopback.
    set_keep_alive_max_count(1);
    set_tcp_nodelay(true);
    // The default options would let a second backend share the port without a word.
    set_socket_options([](socket_t socket) {
      const int on = 1;
      setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
    });
  }

  int Bind(int port) {
    const int bound = port == 0 ? bind_to_any_port(kLoopback) : bind_to_port(kLoopback, port) ? port : -1;
    // The library's own backlog is 5, and a client that finds it full waits a second.
    if (bound < 0 || ::listen(svr_sock_, SOMAXCONN) != 0) {
      throw std::runtime_error(fmt::format("Cannot listen on {}:{}", kLoopback, port));
    }
    return bound;
  }
};

HttpFront::HttpFront(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults)
    : api_(api), faults_(faults), log_(options.log), listener_(std::make_unique<Listener>()) {
  for (const Route& route : routes) routes_.emplace_back(std::regex(route.pattern), route);

  listener_->set_pre_routing_handler([this](const httplib::Request& request, httplib::Response& response) {
    if (HasBody(request)) return httplib::Server::HandlerResponse::Unhandled;
    Serve(request, response, nullptr);
    return httplib::Server::HandlerResponse::Handled;
  });
  const auto withBody = [this](const httplib::Request& request, httplib::Response& response,
                               const httplib::ContentReader& reader) { Serve(request, response, &reader); };
  listener_->Post(".*", withBody).Put(".*", withBody).Patch(".*", withBody).Delete(".*", withBody);

  port_ = listener_->Bind(options.port);
  faults_.SetStopping(false);
  thread_ = std::thread([this] { listener_->listen_after_bind(); });
  // A listener that is not running yet would miss its stop.
  while (!listener_->is_running()) std::this_thread::yield();
}

HttpFront::~HttpFront() {
  faults_.SetStopping(true);
  listener_->stop();
  thread_.join();
}

void HttpFront::Serve(const httplib::Request& request, httplib::Response& response,
                      const httplib::ContentReader* reader) {
  const std::string body = reader ? ReadBody(request, *reader) : "";
  const Endpoint* endpoint = FindEndpoint(EndpointPath(request.path));
  const std::optional<Fault> fault = faults_.BeginRequest(endpoint ? endpoint->path : request.path);
  try {
    if (fault == Fault::ServerError) {
      Respond(response, 500, "injected fault");
    } else if (fault == Fault::Rubbish) {
      Respond(response, 200, "<html>This is not what you asked for.");
    } else {
      const Route::Page page = Answer(request, body);
      response.status = 200;
      fault == Fault::Lose ? BreakConnection(response) : response.set_content(page.body, page.contentType);
    }
  } catch (const Rejection& rejection) {
    // The log gets only texts of our own: nothing that a client sent.
    if (endpoint) log_(fmt::format("{} was rejected with {}: {}", endpoint->path, rejection.status, rejection.reason));
    Respond(response, rejection.status, rejection.reason);
  } catch (const std::exception& error) {
    log_(fmt::format("{} failed: {}", endpoint ? endpoint->path : "A page", error.what()));
    Respond(response, 500, "internal error");
  }
  faults_.EndRequest();
}

Route::Page HttpFront::Answer(const httplib::Request& request, const std::string& body) {
  if (const Endpoint* endpoint = FindEndpoint(EndpointPath(request.path))) {
    if (request.method != "POST") throw Rejection{405, "use POST"};
    if (body.size() > kMaxBodyBytes) throw Rejection{413, "the body is too long"};
    return {"application/json", api_.Serve(*endpoint, body, request.get_header_value(protocol::kRequestIdHeader))};
  }

  for (const auto& [pattern, route] : routes_) {
    std::smatch match;
    if (request.path.size() > kMaxRouteLength || !std::regex_match(request.path, match, pattern)) continue;
    if (request.method != "GET" && request.method != "HEAD") throw Rejection{405, "use GET"};
    if (auto page = route.serve({match.begin() + 1, match.end()})) return std::move(*page);
  }
  throw Rejection{404, "not found"};
}

}  // namespace fk::server
