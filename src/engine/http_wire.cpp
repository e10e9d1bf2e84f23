#include "engine/http_wire.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>

#include <curl/curl.h>
#include <fmt/format.h>

#include "engine/log.h"
#include "engine/main_thread.h"

namespace fk {
namespace {

constexpr std::size_t kMaxBodyBytes = 64 << 20;
constexpr long kMaxRedirects = 5;
constexpr int kIdleWaitMs = 1000;
constexpr int kFileStatus = 200;

constexpr std::string_view kUnixScheme = "unix:";

bool IsLoopback(std::string_view url) {
  constexpr std::string_view kStarts[] = {"http://127.0.0.1:", "http://localhost:", "http://[::1]:"};
  return std::ranges::any_of(kStarts, [&](std::string_view start) { return url.starts_with(start); });
}

// Splits "unix:SOCKET/PATH" where its first part that is not a folder is: that is the socket, and the rest the path
// asked of it. Nothing for an address whose socket is missing or not one. Whose the socket is tells nothing, since
// what stands at a name may change before the connection is made: the peer of the connection is checked instead.
std::optional<std::pair<std::string, std::string>> SplitSocketAddress(std::string_view address) {
  const std::string_view path = address.substr(kUnixScheme.size());
  if (!path.starts_with('/')) return std::nullopt;
  for (std::size_t end = path.find('/', 1);; end = path.find('/', end + 1)) {
    const std::string part(path.substr(0, end));
    struct stat status{};
    if (::stat(part.c_str(), &status) != 0) return std::nullopt;
    if (!S_ISDIR(status.st_mode)) {
      if (!S_ISSOCK(status.st_mode)) return std::nullopt;
      return std::pair(part, end == std::string_view::npos ? "/" : std::string(path.substr(end)));
    }
    if (end == std::string_view::npos) return std::nullopt;
  }
}

}  // namespace

struct HttpWire::Multi {
  Multi() {
    static const CURLcode started = curl_global_init(CURL_GLOBAL_DEFAULT);
    if (started == CURLE_OK) handle = curl_multi_init();
    if (!handle) throw std::runtime_error("cannot start the HTTP library");
  }
  ~Multi() { curl_multi_cleanup(handle); }

  CURLM* handle = nullptr;
};

class HttpWire::Transfer {
 public:
  Transfer(std::uint64_t transferId, HttpCall call, Http::Answer answer)
      : id(transferId), call_(std::move(call)), answer_(std::move(answer)) {}

  ~Transfer() {
    if (multi_) curl_multi_remove_handle(multi_, easy_);
    curl_easy_cleanup(easy_);
    curl_slist_free_all(headers_);
    if (folder_ >= 0) ::close(folder_);
  }

  // False when it has failed at once, and has been answered.
  bool Start(CURLM* multi) {
    easy_ = curl_easy_init();
    if (easy_) Configure();
    if (!easy_ || curl_multi_add_handle(multi, easy_) != CURLM_OK) {
      answer_({.error = "The request could not be started"});
      return false;
    }
    multi_ = multi;
    return true;
  }

  void Finish(CURLcode result) {
    long status = 0;
    curl_easy_getinfo(easy_, CURLINFO_RESPONSE_CODE, &status);
    response_.status = result == CURLE_OK && status == 0 ? kFileStatus : static_cast<int>(status);
    if (result != CURLE_OK) response_.error = errorText_[0] ? errorText_ : curl_easy_strerror(result);
    response_.timedOut = result == CURLE_OPERATION_TIMEDOUT;
    if (peerRefusal_) {
      response_.error = *peerRefusal_;
      response_.foreignPeer = true;
    }
    answer_(std::move(response_));
  }

  bool Owns(const CURL* easy) const { return easy == easy_; }

  const std::uint64_t id;

 private:
  void Configure() {
    if (call_.url.starts_with(kUnixScheme)) {
      // Fails as a server that cannot be reached does.
      auto [socket, path] = SplitSocketAddress(call_.url).value_or(std::pair("/nonexistent/socket", "/"));
      call_.options.unixSocket = std::move(socket);
      call_.url = "http://localhost" + path;
    }
    curl_easy_setopt(easy_, CURLOPT_URL, call_.url.c_str());
    curl_easy_setopt(easy_, CURLOPT_PROTOCOLS_STR, call_.options.allowFiles ? "http,https,file" : "http,https");
    curl_easy_setopt(easy_, CURLOPT_USERAGENT, "Fendrake");
    // Not brotli: the backend packs it so slowly that it doubled the launch.
    curl_easy_setopt(easy_, CURLOPT_ACCEPT_ENCODING, "gzip");
    curl_easy_setopt(easy_, CURLOPT_NOSIGNAL, 1L);
    // Dropping a transfer must not wait for a name to be resolved.
    curl_easy_setopt(easy_, CURLOPT_QUICK_EXIT, 1L);
    // The client times requests out by the game's clock, but that stands still while a stepped game waits for them.
    curl_easy_setopt(easy_, CURLOPT_TIMEOUT_MS, std::max(1L, static_cast<long>(call_.options.timeoutSeconds * 1000)));
    curl_easy_setopt(easy_, CURLOPT_ERRORBUFFER, errorText_);
    curl_easy_setopt(easy_, CURLOPT_WRITEFUNCTION, &Transfer::Receive);
    curl_easy_setopt(easy_, CURLOPT_WRITEDATA, this);
    curl_easy_setopt(easy_, CURLOPT_HEADERFUNCTION, &Transfer::ReceiveHeader);
    curl_easy_setopt(easy_, CURLOPT_HEADERDATA, this);

    if (!call_.options.unixSocket.empty()) {
      socketPath_ = call_.options.unixSocket;
      // A socket's path has room for 107 bytes; through its folder's descriptor a longer one is short.
      if (socketPath_.size() >= sizeof(sockaddr_un{}.sun_path)) {
        const std::filesystem::path socket(socketPath_);
        folder_ = ::open(socket.parent_path().c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
        socketPath_ = fmt::format("/proc/self/fd/{}/{}", folder_, socket.filename().string());
      }
      curl_easy_setopt(easy_, CURLOPT_UNIX_SOCKET_PATH, socketPath_.c_str());
      curl_easy_setopt(easy_, CURLOPT_OPENSOCKETFUNCTION, &Transfer::OpenSocket);
      curl_easy_setopt(easy_, CURLOPT_OPENSOCKETDATA, this);
      curl_easy_setopt(easy_, CURLOPT_PREREQFUNCTION, &Transfer::CheckPeer);
      curl_easy_setopt(easy_, CURLOPT_PREREQDATA, this);
    }
    if (IsLoopback(call_.url) || !call_.options.unixSocket.empty()) {
      curl_easy_setopt(easy_, CURLOPT_PROXY, "");
      // An idle connection would keep one of the local server's threads, and keep that server from stopping.
      curl_easy_setopt(easy_, CURLOPT_FORBID_REUSE, 1L);
    }
    if (call_.body) {
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(call_.body->size()));
      curl_easy_setopt(easy_, CURLOPT_POSTFIELDS, call_.body->data());
      // Saves the round trip in which a large body asks for leave to be sent.
      headers_ = curl_slist_append(headers_, "Expect:");
    } else {
      curl_easy_setopt(easy_, CURLOPT_FOLLOWLOCATION, 1L);
      curl_easy_setopt(easy_, CURLOPT_MAXREDIRS, kMaxRedirects);
      curl_easy_setopt(easy_, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    }
    for (const auto& [name, value] : call_.options.headers) {
      headers_ = curl_slist_append(headers_, (name + ": " + value).c_str());
    }
    curl_easy_setopt(easy_, CURLOPT_HTTPHEADER, headers_);
  }

  // The library connects the socket and then, before it sends the request, asks CheckPeer. It does not tell which
  // connection a request goes out on, so each transfer notes the socket that it opens.
  static curl_socket_t OpenSocket(void* transfer, curlsocktype /*purpose*/, curl_sockaddr* address) {
    const int opened = ::socket(address->family, address->socktype | SOCK_CLOEXEC, address->protocol);
    static_cast<Transfer*>(transfer)->openedSocket_ = opened;
    return opened < 0 ? CURL_SOCKET_BAD : opened;
  }

  // Once for each request, redirects among them. The listener of a Unix socket is known from the connection itself
  // (SO_PEERCRED), so no link or socket put at the name since it was looked at can lead the request to another user's
  // process. A request on a connection that this transfer did not open, whose peer it has not seen, is not sent
  // either: connections to a socket are never reused (CURLOPT_FORBID_REUSE), so that would be a fault of ours.
  static int CheckPeer(void* data, char* /*primaryAddress*/, char* /*localAddress*/, int /*primaryPort*/,
                       int /*localPort*/) {
    auto& transfer = *static_cast<Transfer*>(data);
    const int socket = std::exchange(transfer.openedSocket_, -1);
    ucred peer{};
    socklen_t size = sizeof peer;
    const bool known = socket >= 0 && ::getsockopt(socket, SOL_SOCKET, SO_PEERCRED, &peer, &size) == 0;
    if (known && peer.uid == ::geteuid()) return CURL_PREREQFUNC_OK;
    const std::string& path = transfer.call_.options.unixSocket;
    transfer.peerRefusal_ =
        known ? fmt::format("the socket {} is served by a process of another user ({}), so nothing was sent to it",
                            path, peer.uid)
              : fmt::format("the user who serves the socket {} cannot be told, so nothing was sent to it", path);
    LogWarning("HTTP: {}", *transfer.peerRefusal_);
    return CURL_PREREQFUNC_ABORT;
  }

  static std::size_t Receive(char* bytes, std::size_t size, std::size_t count, void* transfer) {
    std::string& body = static_cast<Transfer*>(transfer)->response_.body;
    if (body.size() + size * count > kMaxBodyBytes) return 0;
    body.append(bytes, size * count);
    return size * count;
  }

  // Each line of the head, the status line among them: a new one, after a redirect or a 100 Continue, starts afresh.
  static std::size_t ReceiveHeader(char* bytes, std::size_t size, std::size_t count, void* transfer) {
    auto& headers = static_cast<Transfer*>(transfer)->response_.headers;
    std::string_view line(bytes, size * count);
    while (line.ends_with('\n') || line.ends_with('\r')) line.remove_suffix(1);
    const std::size_t colon = line.find(':');
    if (line.starts_with("HTTP/")) {
      headers.clear();
    } else if (colon != std::string_view::npos) {
      std::string_view value = line.substr(colon + 1);
      while (value.starts_with(' ') || value.starts_with('\t')) value.remove_prefix(1);
      headers.emplace_back(line.substr(0, colon), value);
    }
    return size * count;
  }

  PendingWork pending_;
  HttpCall call_;
  std::string socketPath_;
  int folder_ = -1;
  // Closed by the library, which owns it once it is opened.
  int openedSocket_ = -1;
  std::optional<std::string> peerRefusal_;
  Http::Answer answer_;
  HttpResponse response_;
  CURLM* multi_ = nullptr;
  CURL* easy_ = nullptr;
  curl_slist* headers_ = nullptr;
  char errorText_[CURL_ERROR_SIZE] = {};
};

HttpWire::HttpWire() : multi_(std::make_unique<Multi>()), thread_(&HttpWire::Run, this) {}

HttpWire::~HttpWire() {
  {
    const std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  curl_multi_wakeup(multi_->handle);
  thread_.join();
}

void HttpWire::Send(std::uint64_t id, HttpCall call, Http::Answer answer) {
  const std::lock_guard lock(mutex_);
  toStart_.push_back(std::make_unique<Transfer>(id, std::move(call), std::move(answer)));
  curl_multi_wakeup(multi_->handle);
}

void HttpWire::Cancel(std::uint64_t id) {
  const std::lock_guard lock(mutex_);
  toCancel_.push_back(id);
  curl_multi_wakeup(multi_->handle);
}

void HttpWire::Run() {
  CURLM* const multi = multi_->handle;
  std::map<std::uint64_t, std::unique_ptr<Transfer>> running;
  for (;;) {
    std::unique_lock lock(mutex_);
    if (stopping_) return;
    auto toStart = std::exchange(toStart_, {});
    const auto toCancel = std::exchange(toCancel_, {});
    lock.unlock();

    for (auto& transfer : toStart) {
      if (transfer->Start(multi)) running.emplace(transfer->id, std::move(transfer));
    }
    toStart.clear();
    for (const std::uint64_t id : toCancel) running.erase(id);

    int count = 0;
    curl_multi_perform(multi, &count);
    while (const CURLMsg* message = curl_multi_info_read(multi, &count)) {
      if (message->msg != CURLMSG_DONE) continue;
      const auto done = std::ranges::find_if(running, [&](auto& it) { return it.second->Owns(message->easy_handle); });
      done->second->Finish(message->data.result);
      running.erase(done);
    }
    curl_multi_poll(multi, nullptr, 0, kIdleWaitMs, nullptr);
  }
}

}  // namespace fk
