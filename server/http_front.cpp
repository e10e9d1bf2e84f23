#include "server/http_front.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <fmt/format.h>
#include <httplib.h>
#include <poll.h>
#include <sys/eventfd.h>
#include <sys/socket.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <condition_variable>
#include <cstring>
#include <deque>
#include <mutex>

#include "protocol/backend_secret.h"
#include "protocol/envelope.h"
#include "server/api.h"

namespace fk::server {
namespace {

using Clock = std::chrono::steady_clock;

// External ids are taken on trust, so the backend must never be reachable from another machine.
constexpr char kLoopback[] = "127.0.0.1";
constexpr std::size_t kWorkerCount = 16;
constexpr std::size_t kMaxBodyBytes = 1 << 20;
// A body that is too long is still read this far: closing on unread data would cost the client its answer.
constexpr std::size_t kMaxDrainedBytes = 16 * kMaxBodyBytes;
// Matching a regular expression takes stack in proportion to the text.
constexpr std::size_t kMaxRouteLength = 512;
// A body that is not held before a worker takes the request (chunked, too long, or waiting for a 100 Continue) is read
// by the worker. So few workers may do that at once that the others stay free for whole requests.
constexpr std::size_t kMaxStreamingWorkers = kWorkerCount / 4;
// What the connections being read may hold together. Beyond it the oldest are dropped: a request that arrives at
// once is read within a moment of its accept, so the oldest are the slowest.
constexpr std::size_t kMaxWaitingConnections = 256;
constexpr std::size_t kMaxHeldBytes = 32 << 20;
constexpr std::size_t kChunkBytes = 16 << 10;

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

// Waits until the socket is ready for `events`. False at the deadline, and at once when `stopped` is readable.
bool WaitFor(int socket, short events, Clock::time_point deadline, int stopped) {
  for (;;) {
    const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now()).count();
    pollfd entries[] = {{socket, events, 0}, {stopped, POLLIN, 0}};
    const int ready = ::poll(entries, 2, static_cast<int>(std::clamp<long long>(left, 0, INT_MAX)));
    if (ready < 0 && errno != EINTR) return false;
    if (entries[1].revents != 0) return false;
    if (entries[0].revents != 0) return true;
    if (ready == 0 && left <= 0) return false;
  }
}

// A whole answer of our own, for the requests that never reach a worker.
void SendRefusal(int socket, int status, std::string_view reason, std::string_view text) {
  const std::string answer =
      fmt::format("HTTP/1.1 {} {}\r\nContent-Type: text/plain\r\nContent-Length: {}\r\nConnection: close\r\n\r\n{}",
                  status, reason, text.size(), text);
  // The socket's buffer takes it whole; a client that has not read its last answer gets none.
  [[maybe_unused]] const ssize_t sent = ::send(socket, answer.data(), answer.size(), MSG_DONTWAIT | MSG_NOSIGNAL);
}

bool SameName(std::string_view a, std::string_view b) {
  const auto lower = [](char c) { return std::tolower(static_cast<unsigned char>(c)); };
  return std::ranges::equal(a, b, [&](char x, char y) { return lower(x) == lower(y); });
}

// The value of a header field in a whole head, without its surrounding blanks; none if it is missing.
std::optional<std::string_view> HeaderValue(std::string_view head, std::string_view name) {
  std::size_t start = head.find('\n');
  while (start != std::string_view::npos && start + 1 < head.size()) {
    const std::size_t end = head.find('\n', start + 1);
    const std::string_view line = head.substr(start + 1, end == std::string_view::npos ? end : end - start - 1);
    const std::size_t colon = line.find(':');
    if (colon != std::string_view::npos && SameName(line.substr(0, colon), name)) {
      std::string_view value = line.substr(colon + 1);
      const std::size_t first = value.find_first_not_of(" \t\r");
      const std::size_t last = value.find_last_not_of(" \t\r");
      return first == std::string_view::npos ? "" : value.substr(first, last - first + 1);
    }
    start = end;
  }
  return std::nullopt;
}

// What a head is refused with before any worker sees it.
struct HeadRefusal {
  int status;
  std::string_view phrase;
  std::string text;
};

bool IsMediaType(std::string_view value, std::string_view type) {
  value = value.substr(0, value.find(';'));
  while (value.ends_with(' ') || value.ends_with('\t')) value.remove_suffix(1);
  return SameName(value, type);
}

// What a whole head must show before a worker sees it. A web page may send a simple POST to any port without asking,
// so calls from pages (an Origin, a body that is not JSON, another name of the host, as DNS rebinding gives) are
// refused, and every request that may change something needs the secret, which only the owner's programs can read.
// The pages that GET reads (the probe, tiles and pictures) hold nothing of any account.
std::optional<HeadRefusal> Vet(std::string_view head, int port, std::string_view secret) {
  const std::optional<std::string_view> host = HeaderValue(head, "Host");
  if (!host || (!SameName(*host, fmt::format("{}:{}", kLoopback, port)) &&
                !SameName(*host, fmt::format("localhost:{}", port)))) {
    return HeadRefusal{421, "Misdirected Request",
                       fmt::format("the host must be {0}:{1} or localhost:{1}", kLoopback, port)};
  }
  if (HeaderValue(head, "Origin")) return HeadRefusal{403, "Forbidden", "calls from web pages are refused"};
  const std::string_view method = head.substr(0, head.find(' '));
  if (method == "GET" || method == "HEAD") return std::nullopt;
  const std::optional<std::string_view> credential = HeaderValue(head, protocol::kSecretHeader);
  if (!credential || !credential->starts_with(protocol::kSecretScheme) ||
      !protocol::SameSecret(credential->substr(protocol::kSecretScheme.size()), secret)) {
    return HeadRefusal{403, "Forbidden", "the backend's secret is missing or wrong"};
  }
  const std::optional<std::string_view> type = HeaderValue(head, "Content-Type");
  if (!type || !IsMediaType(*type, "application/json")) {
    return HeadRefusal{415, "Unsupported Media Type", "the body must be application/json"};
  }
  return std::nullopt;
}

// A connection that a worker answers. It replays what was read before the worker took it; a request whose body was
// not read whole by then reads the rest from the socket, within the request's deadline. The answer is only gathered:
// the worker hands it to the reading thread to send, so that a client that is slow to read holds no worker.
class Connection final : public httplib::Stream {
 public:
  Connection(int socket, std::string received, std::optional<Clock::time_point> readDeadline, int stopped)
      : socket_(socket), received_(std::move(received)), readDeadline_(readDeadline), stopped_(stopped) {}

  bool is_readable() const override {
    return offset_ < received_.size() || (readDeadline_ && WaitFor(socket_, POLLIN, *readDeadline_, stopped_));
  }
  bool is_writable() const override { return true; }

  ssize_t read(char* data, std::size_t size) override {
    if (offset_ < received_.size()) {
      const std::size_t count = std::min(size, received_.size() - offset_);
      std::memcpy(data, received_.data() + offset_, count);
      offset_ += count;
      return static_cast<ssize_t>(count);
    }
    // All that a request without a streamed body may have was read before; more would be another request.
    if (!readDeadline_) return 0;
    for (;;) {
      const ssize_t count = ::recv(socket_, data, size, MSG_DONTWAIT);
      if (count >= 0) return count;
      if (errno == EINTR) continue;
      if (errno != EAGAIN && errno != EWOULDBLOCK) return -1;
      if (!WaitFor(socket_, POLLIN, *readDeadline_, stopped_)) return -1;
    }
  }

  ssize_t write(const char* data, std::size_t size) override {
    answer_.append(data, size);
    return static_cast<ssize_t>(size);
  }

  void get_remote_ip_and_port(std::string& ip, int& port) const override { Address(getpeername, ip, port); }
  void get_local_ip_and_port(std::string& ip, int& port) const override { Address(getsockname, ip, port); }
  socket_t socket() const override { return socket_; }

  std::string TakeAnswer() { return std::move(answer_); }

 private:
  void Address(int (*get)(int, sockaddr*, socklen_t*), std::string& ip, int& port) const {
    sockaddr_in address{};
    socklen_t length = sizeof address;
    char text[INET_ADDRSTRLEN] = "";
    if (get(socket_, reinterpret_cast<sockaddr*>(&address), &length) == 0 && address.sin_family == AF_INET) {
      inet_ntop(AF_INET, &address.sin_addr, text, sizeof text);
      port = ntohs(address.sin_port);
    }
    ip = text;
  }

  int socket_;
  std::string received_;
  std::size_t offset_ = 0;
  std::optional<Clock::time_point> readDeadline_;
  int stopped_;
  std::string answer_;
};

// Sends what the socket takes at once of the bytes from `sent` on, and moves `sent` past them. False if the connection
// is broken.
bool SendWhatFits(int socket, const std::string& bytes, std::size_t& sent) {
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

// Whole requests wait here for one of the workers, in the order in which they came. The queue is bounded, so that a
// flood of calls is refused at once instead of making every later call wait, and a stop refuses the requests that no
// worker has taken instead of applying them: so a stop waits only for the calls being applied.
class Workers {
 public:
  struct Job {
    std::function<void()> run;
    // Instead of `run`, when the stop comes first.
    std::function<void()> refuse;
  };

  // `queued` hears each change of the number of waiting requests.
  Workers(std::size_t count, std::size_t maxQueued, std::function<void(int change)> queued)
      : maxQueued_(maxQueued), queued_(std::move(queued)) {
    for (std::size_t worker = 0; worker < count; ++worker) threads_.emplace_back([this] { Work(); });
  }
  ~Workers() {
    Close();
    Join();
  }

  bool HasRoom() const {
    const std::scoped_lock lock(mutex_);
    return !stopping_ && IsShort();
  }

  // False, and the job is not taken, when the queue is full or stopped.
  bool Offer(const Job& job) {
    {
      const std::scoped_lock lock(mutex_);
      if (stopping_ || !IsShort()) return false;
      jobs_.push_back(job);
    }
    queued_(1);
    ready_.notify_one();
    return true;
  }

  // Refuses the requests that wait, and takes no more.
  void Close() {
    std::deque<Job> refused;
    {
      const std::scoped_lock lock(mutex_);
      stopping_ = true;
      refused.swap(jobs_);
    }
    ready_.notify_all();
    for (Job& job : refused) {
      job.refuse();
      queued_(-1);
    }
  }

  // After Close: waits for the requests being answered.
  void Join() {
    for (std::thread& thread : threads_) thread.join();
    threads_.clear();
  }

 private:
  void Work() {
    for (;;) {
      Job job;
      {
        std::unique_lock lock(mutex_);
        ++idle_;
        ready_.wait(lock, [this] { return stopping_ || !jobs_.empty(); });
        --idle_;
        if (jobs_.empty()) return;
        job = std::move(jobs_.front());
        jobs_.pop_front();
      }
      queued_(-1);
      job.run();
    }
  }

  // A job that an idle worker is about to take does not wait.
  bool IsShort() const { return jobs_.size() < maxQueued_ + idle_; }

  const std::size_t maxQueued_;
  const std::function<void(int)> queued_;
  mutable std::mutex mutex_;
  std::condition_variable ready_;
  std::deque<Job> jobs_;
  // Workers waiting for a job.
  std::size_t idle_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

// Takes the accepted connections from the listener, reads their requests on one thread, and hands each whole request
// to a worker; the same thread sends what the worker answered. Slow clients thus cost a socket and what they have
// sent or not yet read, never a worker; a deadline and the limits on heads and answers bound both. The library alone
// gives each connection a worker from its accept on, and has a timeout for each read but none for a request; it
// bounds the length of a header line but not their number, its queue of connections has no bound, and its stop
// waits for every worker, and so for every client and every call that was queued.
class Gate final : public httplib::TaskQueue {
 public:
  using Process = std::function<void(httplib::Stream&)>;
  // Says why a whole head is refused, or nothing.
  using Vet = std::function<std::optional<HeadRefusal>(std::string_view head)>;

  // `stopping` is called once the stop has refused the requests that wait, and before it waits for the others.
  Gate(const FrontLimits& limits, Process process, Vet vet, std::atomic<std::size_t>& heldBytes,
       std::function<void(int)> queued, std::function<void()> stopping)
      : limits_(limits),
        process_(std::move(process)),
        vet_(std::move(vet)),
        stopping_(std::move(stopping)),
        heldBytes_(heldBytes),
        workers_(kWorkerCount, limits.maxQueuedRequests, std::move(queued)) {
    reader_ = std::thread([this] { Read(); });
  }

  ~Gate() override {
    ::close(wake_);
    ::close(stopped_);
  }

  // The listener hands each job to the queue, and its job gives the connection to Admit: see Listener.
  void enqueue(std::function<void()> job) override { job(); }

  void Admit(int socket) {
    ::fcntl(socket, F_SETFL, ::fcntl(socket, F_GETFL) | O_NONBLOCK);
    {
      const std::scoped_lock lock(mutex_);
      arrived_.push_back(socket);
    }
    Signal(wake_);
  }

  // The listener has stopped accepting. Whatever is still being read or sent is closed, the requests that wait for a
  // worker are refused, and the workers give up their waits on a client, so that only the calls being applied hold
  // the stop.
  void shutdown() override {
    workers_.Close();
    Signal(stopped_);
    stopping_();
    reader_.join();
    workers_.Join();
    heldBytes_ = 0;
  }

 private:
  struct Waiting {
    int socket;
    Clock::time_point deadline;
    std::string bytes;
    // Where the next line of the head starts, and how many lines it has so far, the request line among them.
    std::size_t scanned = 0;
    std::size_t lines = 0;
    // Both 0 until the head is whole.
    std::size_t headBytes = 0;
    std::size_t requestBytes = 0;
    // A refused request is read on and thrown away for a while: closing on unread data could cost the client its
    // answer.
    bool draining = false;
    std::size_t drained = 0;
    bool done = false;
  };

  // An answer that the client has not taken whole yet.
  struct Sending {
    int socket;
    Clock::time_point deadline;
    std::string bytes;
    // What the client has taken of them.
    std::size_t sent = 0;
    bool done = false;
  };

  static void Signal(int event) {
    const std::uint64_t one = 1;
    [[maybe_unused]] const ssize_t written = ::write(event, &one, sizeof one);
  }

  void Read() {
    std::vector<Waiting> waiting;
    std::vector<Sending> sending;
    std::vector<pollfd> entries;
    for (;;) {
      std::vector<int> arrived;
      std::vector<Sending> answered;
      {
        const std::scoped_lock lock(mutex_);
        arrived.swap(arrived_);
        answered.swap(answered_);
      }
      const Clock::time_point now = Clock::now();
      for (const int socket : arrived) waiting.push_back({.socket = socket, .deadline = now + limits_.requestDeadline});
      while (waiting.size() > kMaxWaitingConnections) {
        Drop(waiting.front());
        waiting.erase(waiting.begin());
      }
      for (Sending& answer : answered) sending.push_back(std::move(answer));
      Bound(sending);

      entries.assign({{wake_, POLLIN, 0}, {stopped_, POLLIN, 0}});
      Clock::time_point next = Clock::time_point::max();
      for (const Waiting& connection : waiting) {
        entries.push_back({connection.socket, POLLIN, 0});
        next = std::min(next, connection.deadline);
      }
      for (const Sending& answer : sending) {
        entries.push_back({answer.socket, POLLOUT, 0});
        next = std::min(next, answer.deadline);
      }
      const long long left =
          next == Clock::time_point::max() ? -1 : std::chrono::ceil<std::chrono::milliseconds>(next - now).count();
      if (::poll(entries.data(), entries.size(), static_cast<int>(std::clamp<long long>(left, -1, INT_MAX))) < 0 &&
          errno != EINTR) {
        continue;
      }
      if (entries[1].revents != 0) break;
      if (entries[0].revents != 0) {
        std::uint64_t count = 0;
        [[maybe_unused]] const ssize_t read = ::read(wake_, &count, sizeof count);
      }

      const Clock::time_point then = Clock::now();
      for (std::size_t index = 0; index < waiting.size(); ++index) {
        Waiting& connection = waiting[index];
        if (entries[index + 2].revents != 0) Receive(connection);
        if (!connection.done && then >= connection.deadline) Expire(connection);
      }
      for (std::size_t index = 0; index < sending.size(); ++index) {
        Sending& answer = sending[index];
        if (entries[index + 2 + waiting.size()].revents != 0 &&
            (!SendWhatFits(answer.socket, answer.bytes, answer.sent) || answer.sent == answer.bytes.size())) {
          Finish(answer);
        }
        if (!answer.done && then >= answer.deadline) Finish(answer);
      }
      std::erase_if(waiting, [](const Waiting& connection) { return connection.done; });
      std::erase_if(sending, [](const Sending& answer) { return answer.done; });

      std::size_t held = 0;
      for (const Waiting& connection : waiting) held += connection.bytes.size();
      for (auto oldest = waiting.begin(); held > kMaxHeldBytes && oldest != waiting.end(); ++oldest) {
        if (oldest->bytes.empty()) continue;
        held -= oldest->bytes.size();
        Drop(*oldest);
      }
      std::erase_if(waiting, [](const Waiting& connection) { return connection.done; });
      heldBytes_ = held;
    }

    const std::scoped_lock lock(mutex_);
    isReading_ = false;
    for (const int socket : arrived_) ::close(socket);
    arrived_.clear();
    for (const Sending& answer : answered_) ::close(answer.socket);
    answered_.clear();
    for (const Waiting& connection : waiting) ::close(connection.socket);
    for (const Sending& answer : sending) ::close(answer.socket);
  }

  // Answers that wait for their clients are as many at most as the requests that arrive; beyond that, or beyond their
  // bytes, the oldest are dropped, since an answer that the client reads leaves within a moment of being made.
  void Bound(std::vector<Sending>& sending) const {
    std::size_t held = 0;
    for (const Sending& answer : sending) held += answer.bytes.size() - answer.sent;
    auto oldest = sending.begin();
    for (; oldest != sending.end() &&
           (held > limits_.maxAnswerBytes || static_cast<std::size_t>(sending.end() - oldest) > kMaxWaitingConnections);
         ++oldest) {
      held -= oldest->bytes.size() - oldest->sent;
      ::close(oldest->socket);
    }
    sending.erase(sending.begin(), oldest);
  }

  void Receive(Waiting& connection) {
    char chunk[kChunkBytes];
    const ssize_t count = ::recv(connection.socket, chunk, sizeof chunk, MSG_DONTWAIT);
    if (count < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)) return;
    if (count <= 0) return Close(connection);
    if (connection.draining) {
      connection.drained += count;
      if (connection.drained > kMaxDrainedBytes) Close(connection);
      return;
    }
    connection.bytes.append(chunk, count);
    if (connection.headBytes == 0) ScanHead(connection);
    if (!connection.done && !connection.draining && connection.headBytes != 0 &&
        connection.bytes.size() >= connection.requestBytes) {
      HandOver(connection, false);
    }
  }

  // Checks each line as it arrives, so that a head beyond the limits is refused before it is held.
  void ScanHead(Waiting& connection) {
    const std::string& bytes = connection.bytes;
    while (connection.headBytes == 0) {
      const std::size_t newline = bytes.find('\n', connection.scanned);
      const std::size_t end = newline == std::string::npos ? bytes.size() : newline + 1;
      const std::size_t length = end - connection.scanned;
      if (length > limits_.maxLineBytes) {
        return connection.lines == 0
                   ? Refuse(connection, 414, "URI Too Long", "the request line is too long")
                   : Refuse(connection, 431, "Request Header Fields Too Large", "a header line is too long");
      }
      if (end > limits_.maxHeadBytes) {
        return Refuse(connection, 431, "Request Header Fields Too Large", "the head is too long");
      }
      if (newline == std::string::npos) return;
      const std::string_view line = std::string_view(bytes).substr(connection.scanned, length);
      connection.scanned = end;
      if (line == "\r\n" || line == "\n") {
        connection.headBytes = connection.scanned;
      } else if (++connection.lines > limits_.maxHeaderLines + 1) {
        return Refuse(connection, 431, "Request Header Fields Too Large", "there are too many header lines");
      }
    }

    const std::string_view head = std::string_view(bytes).substr(0, connection.headBytes);
    if (const std::optional<HeadRefusal> refusal = vet_(head)) {
      return Refuse(connection, refusal->status, refusal->phrase, refusal->text);
    }
    std::size_t bodyBytes = 0;
    if (const auto length = HeaderValue(head, "Content-Length")) {
      // As the library reads it: the leading digits, and 0 for none.
      std::from_chars(length->data(), length->data() + length->size(), bodyBytes);
    }
    if (HeaderValue(head, "Transfer-Encoding") || HeaderValue(head, "Expect") || bodyBytes > kMaxBodyBytes) {
      if (streaming_ >= kMaxStreamingWorkers) return Refuse(connection, 503, "Service Unavailable", "busy");
      return HandOver(connection, true);
    }
    connection.requestBytes = connection.headBytes + bodyBytes;
  }

  void HandOver(Waiting& connection, bool streamed) {
    // Only this thread offers work, so the room that it sees is there, unless the stop has come meanwhile.
    if (!workers_.HasRoom()) return Refuse(connection, 503, "Service Unavailable", "busy");
    connection.done = true;
    if (streamed) ++streaming_;
    const std::optional<Clock::time_point> readDeadline = streamed ? std::optional(connection.deadline) : std::nullopt;
    const int socket = connection.socket;
    auto bytes = std::make_shared<std::string>(std::move(connection.bytes));
    Workers::Job job{.run =
                         [this, socket, bytes, readDeadline, streamed] {
                           Connection stream(socket, std::move(*bytes), readDeadline, stopped_);
                           process_(stream);
                           if (streamed) --streaming_;
                           Send(socket, stream.TakeAnswer());
                         },
                     .refuse =
                         [this, socket, streamed] {
                           SendRefusal(socket, 503, "Service Unavailable", "the backend is stopping");
                           ::close(socket);
                           if (streamed) --streaming_;
                         }};
    if (!workers_.Offer(job)) job.refuse();
  }

  // On a worker: what the client does not take at once is left to the reading thread, which gives it as long as the
  // request had. After the stop, the client gets what it takes at once.
  void Send(int socket, std::string answer) {
    std::size_t sent = 0;
    if (!SendWhatFits(socket, answer, sent) || sent == answer.size()) {
      ::close(socket);
      return;
    }
    {
      const std::scoped_lock lock(mutex_);
      if (isReading_) {
        answered_.push_back({socket, Clock::now() + limits_.requestDeadline, std::move(answer), sent});
        socket = -1;
      }
    }
    if (socket >= 0) ::close(socket);
    Signal(wake_);
  }

  void Refuse(Waiting& connection, int status, std::string_view reason, std::string_view text) {
    SendRefusal(connection.socket, status, reason, text);
    ::shutdown(connection.socket, SHUT_WR);
    std::string().swap(connection.bytes);
    connection.draining = true;
    connection.deadline = Clock::now() + limits_.requestDeadline;
  }

  void Expire(Waiting& connection) {
    if (connection.draining) return Close(connection);
    Refuse(connection, 408, "Request Timeout", "the request took too long");
  }

  void Drop(Waiting& connection) {
    if (!connection.draining) SendRefusal(connection.socket, 503, "Service Unavailable", "busy");
    Close(connection);
  }

  void Close(Waiting& connection) {
    ::close(connection.socket);
    std::string().swap(connection.bytes);
    connection.done = true;
  }

  static void Finish(Sending& answer) {
    ::close(answer.socket);
    answer.done = true;
  }

  const FrontLimits limits_;
  const Process process_;
  const Vet vet_;
  const std::function<void()> stopping_;
  std::atomic<std::size_t>& heldBytes_;
  const int wake_ = ::eventfd(0, EFD_CLOEXEC | EFD_NONBLOCK);
  // Readable from the stop on.
  const int stopped_ = ::eventfd(0, EFD_CLOEXEC);
  std::mutex mutex_;
  std::vector<int> arrived_;
  std::vector<Sending> answered_;
  bool isReading_ = true;
  std::atomic<std::size_t> streaming_ = 0;
  Workers workers_;
  std::thread reader_;
};

}  // namespace

class HttpFront::Listener : public httplib::Server {
 public:
  Listener(const FrontLimits& limits, std::atomic<std::size_t>& heldBytes, Gate::Vet vet,
           std::function<void(int)> queued, std::function<void()> stopping) {
    // The library gives each accepted connection to a worker at once, to read and answer it. Here the Gate reads it
    // first, and a worker gets it only once its request is whole.
    new_task_queue = [this, limits, &heldBytes, vet = std::move(vet), queued = std::move(queued),
                      stopping = std::move(stopping)] {
      gate_ = new Gate(
          limits,
          [this](httplib::Stream& stream) {
            bool closed = true;
            process_request(stream, true, closed, nullptr);
          },
          vet, heldBytes, queued, stopping);
      return gate_;
    };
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

 private:
  // Called on the listening thread, through the Gate's enqueue, for each connection accepted; the Gate that the
  // listener made (and owns) for this run is the one in use.
  bool process_and_close_socket(socket_t socket) override {
    gate_->Admit(socket);
    return true;
  }

  Gate* gate_ = nullptr;
};

HttpFront::HttpFront(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults,
                     std::string secret)
    : api_(api), faults_(faults), log_(options.log), secret_(std::move(secret)) {
  // Both run once the port is bound.
  listener_ = std::make_unique<Listener>(
      options.front, heldBytes_, [this](std::string_view head) { return Vet(head, port_, secret_); },
      [this](int change) { faults_.NoteQueued(change); },
      // Held requests fail then, so that they hold the stop no longer.
      [this] { faults_.SetStopping(true); });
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
