// A client that floods a backend with requests whose bodies are as long as the backend takes, each sent as fast as
// its socket takes it, on many connections at once, each opened again when it ends. One thread, no locks: it runs as
// well in a child process of another user.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include <fmt/format.h>

namespace fk::server {

class BodyFlood {
 public:
  static constexpr std::size_t kBodyBytes = 1 << 20;

  // On 127.0.0.1:PORT, or on the socket at that path.
  explicit BodyFlood(int port) : port_(port) {}
  explicit BodyFlood(std::filesystem::path socket) : socket_(std::move(socket)) {}

  // `requests` requests in all, `connections` at a time, of this head (with its Host) and a body of kBodyBytes, each
  // closed by the client once it has sent `cutAfter` bytes of it, if it does not end first. Ends when each has been
  // answered or closed, or when the backend has taken nothing for `patienceMs`. Gives the number of answers that came
  // before the connection ended, of whatever status.
  int Run(const std::string& requestLine, int connections, int requests, std::size_t cutAfter = SIZE_MAX,
          int patienceMs = 20'000) {
    const std::string host = socket_.empty() ? fmt::format("127.0.0.1:{}", port_) : "localhost";
    request_ = fmt::format("{}\r\nHost: {}\r\nContent-Type: application/json\r\nContent-Length: {}\r\n\r\n",
                           requestLine, host, kBodyBytes) +
               std::string(kBodyBytes, '[');
    cutAfter_ = cutAfter;
    std::vector<Flow> flows;
    int opened = 0;
    int answered = 0;
    while (opened < requests && static_cast<int>(flows.size()) < connections) flows.push_back(Open(opened));
    std::vector<pollfd> polled;
    while (!flows.empty()) {
      polled.clear();
      for (const Flow& flow : flows) {
        polled.push_back({flow.socket, static_cast<short>(POLLIN | (flow.sent < request_.size() ? POLLOUT : 0)), 0});
      }
      if (::poll(polled.data(), polled.size(), patienceMs) <= 0) break;
      for (std::size_t index = 0; index < flows.size(); ++index) {
        Flow& flow = flows[index];
        if (flow.socket >= 0 && (polled[index].revents & POLLOUT)) Push(flow);
        if (flow.socket >= 0 && flow.sent >= cutAfter_) End(flow);
        if (flow.socket >= 0 && (polled[index].revents & (POLLIN | POLLHUP | POLLERR))) Pull(flow);
        if (flow.socket < 0) {
          answered += flow.answered;
          flow = opened < requests ? Open(opened) : Flow{};
        }
      }
      std::erase_if(flows, [](const Flow& flow) { return flow.socket < 0; });
    }
    for (const Flow& flow : flows) ::close(flow.socket);
    return answered;
  }

 private:
  struct Flow {
    int socket = -1;
    std::size_t sent = 0;
    bool answered = false;
  };

  Flow Open(int& opened) const {
    ++opened;
    int socket = -1;
    if (socket_.empty()) {
      socket = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_in where{.sin_family = AF_INET, .sin_port = htons(static_cast<std::uint16_t>(port_))};
      inet_pton(AF_INET, "127.0.0.1", &where.sin_addr);
      if (::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0 && errno != EINPROGRESS) {
        ::close(socket);
        return {};
      }
    } else {
      socket = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
      sockaddr_un where{.sun_family = AF_UNIX};
      std::strncpy(where.sun_path, socket_.c_str(), sizeof where.sun_path - 1);
      if (::connect(socket, reinterpret_cast<sockaddr*>(&where), sizeof where) != 0) {
        ::close(socket);
        return {};
      }
    }
    return {socket};
  }

  void Push(Flow& flow) const {
    const std::size_t upTo = std::min(request_.size(), cutAfter_);
    const ssize_t sent = ::send(flow.socket, request_.data() + flow.sent, upTo - flow.sent, MSG_NOSIGNAL);
    if (sent > 0) {
      flow.sent += static_cast<std::size_t>(sent);
    } else if (sent < 0 && errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR) {
      End(flow);
    }
  }

  void Pull(Flow& flow) const {
    char chunk[4096];
    const ssize_t count = ::recv(flow.socket, chunk, sizeof chunk, 0);
    if (count > 0) {
      flow.answered = flow.answered || std::string_view(chunk, count).starts_with("HTTP/1.1 ");
    } else if (count == 0 || (errno != EAGAIN && errno != EWOULDBLOCK && errno != EINTR)) {
      End(flow);
    }
  }

  static void End(Flow& flow) {
    ::close(flow.socket);
    flow.socket = -1;
  }

  int port_ = 0;
  std::filesystem::path socket_;
  std::string request_;
  std::size_t cutAfter_ = SIZE_MAX;
};

}  // namespace fk::server
