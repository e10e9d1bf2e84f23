#include "tests/support/strangers_socket.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>

namespace fk {
namespace {

constexpr int kMostConnections = 64;
constexpr int kBacklog = 16;

struct Result {
  long bytes = 0;
  long connections = 0;
};

// Both ways between the parent and the child, without SIGPIPE when the other end is gone.
bool Send(int channel, const Result& result) {
  return send(channel, &result, sizeof result, MSG_NOSIGNAL) == sizeof result;
}

// In the child of a process with threads: system calls alone, no allocation. Reads whatever comes on every
// connection until the parent says stop, then takes what is still waiting and reports.
[[noreturn]] void Serve(int listener, int parent) {
  if (setgid(StrangersSocket::kStranger) != 0 || setuid(StrangersSocket::kStranger) != 0 ||
      listen(listener, kBacklog) != 0) {
    _exit(3);
  }
  // The parent waits for this before the game may connect.
  Result counted{};
  if (!Send(parent, counted)) _exit(4);
  std::array<pollfd, kMostConnections + 2> watched{};
  watched[0] = {.fd = listener, .events = POLLIN};
  watched[1] = {.fd = parent, .events = POLLIN};
  nfds_t count = 2;
  bool stopping = false;
  for (;;) {
    if (poll(watched.data(), count, stopping ? 0 : -1) <= 0 && stopping) break;
    if (watched[1].revents != 0) {
      stopping = true;
      watched[1].fd = -1;
    }
    if ((watched[0].revents & POLLIN) != 0 && count < watched.size()) {
      const int connection = accept4(listener, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
      if (connection >= 0) {
        watched[count++] = {.fd = connection, .events = POLLIN};
        ++counted.connections;
      }
    }
    for (nfds_t i = 2; i < count; ++i) {
      if (watched[i].revents == 0) continue;
      char bytes[4096];
      const ssize_t read = ::read(watched[i].fd, bytes, sizeof bytes);
      if (read > 0) {
        counted.bytes += read;
      } else if (read == 0 || errno != EAGAIN) {
        close(watched[i].fd);
        watched[i--] = watched[--count];
      }
    }
  }
  _exit(Send(parent, counted) ? 0 : 4);
}

}  // namespace

bool StrangersSocket::CanStart() { return geteuid() == 0; }

StrangersSocket::StrangersSocket(const std::filesystem::path& path, File file) {
  const int listener = socket(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  if (listener < 0 || path.string().size() >= sizeof address.sun_path) throw std::runtime_error("no socket");
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  // The peer's user is the one that listens, whoever bound the name.
  if (bind(listener, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
      (file == File::Theirs && chown(path.c_str(), kStranger, kStranger) != 0)) {
    close(listener);
    throw std::runtime_error("cannot bind the stranger's socket");
  }
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) throw std::runtime_error("no socket pair");
  child_ = fork();
  if (child_ == 0) Serve(listener, ends[1]);
  close(listener);
  close(ends[1]);
  channel_ = ends[0];
  Result ready{};
  if (child_ < 0 || recv(channel_, &ready, sizeof ready, MSG_WAITALL) != sizeof ready) {
    Stop();
    throw std::runtime_error("the stranger did not start listening");
  }
}

StrangersSocket::~StrangersSocket() { Stop(); }

long StrangersSocket::Stop() {
  if (child_ < 0) return bytes_;
  Result counted{.bytes = -1};
  if (channel_ < 0 || !Send(channel_, counted) ||
      recv(channel_, &counted, sizeof counted, MSG_WAITALL) != sizeof counted) {
    counted = {.bytes = -1};
  }
  int status = 0;
  if (child_ > 0) waitpid(child_, &status, 0);
  close(channel_);
  child_ = -1;
  connections_ = counted.connections;
  bytes_ = WIFEXITED(status) && WEXITSTATUS(status) == 0 ? counted.bytes : -1;
  return bytes_;
}

}  // namespace fk
