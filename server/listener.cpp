#include "server/listener.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstring>
#include <stdexcept>

#include <fmt/format.h>
#include <boost/asio/ip/tcp.hpp>
#include <boost/asio/local/stream_protocol.hpp>

#include "files/own_files.h"
#include "protocol/backend_address.h"

namespace fk::server {
namespace {

namespace asio = boost::asio;
using Endpoint = asio::generic::stream_protocol::endpoint;

// External ids are taken on trust, so the backend must never be reachable from another machine.
constexpr char kLoopback[] = "127.0.0.1";

// A socket's path has room for 107 bytes, and a data folder in a temporary folder can have a longer one. Through the
// folder's descriptor the name is short and leads to the same file.
std::string ShortPath(int folder) { return fmt::format("/proc/self/fd/{}/{}", folder, protocol::kSocketFileName); }

// Whether a backend still listens there: one that was killed leaves its socket behind, and nothing answers at it.
bool IsListenedOn(const std::string& path) {
  const int probe = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  sockaddr_un address{.sun_family = AF_UNIX};
  std::strncpy(address.sun_path, path.c_str(), sizeof address.sun_path - 1);
  const bool answered = ::connect(probe, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0 ||
                        errno == EAGAIN || errno == EINPROGRESS;
  ::close(probe);
  return answered;
}

}  // namespace

Listener::Listener(asio::io_context& io, std::optional<int> port, const std::filesystem::path& folder) : acceptor_(io) {
  try {
    port ? ListenOnPort(*port) : ListenOnSocket(folder);
  } catch (...) {
    if (folder_ >= 0) ::close(folder_);
    throw;
  }
}

Listener::~Listener() {
  acceptor_.close();
  if (folder_ < 0) return;
  struct stat status{};
  if (::fstatat(folder_, protocol::kSocketFileName, &status, AT_SYMLINK_NOFOLLOW) == 0 && status.st_dev == device_ &&
      status.st_ino == inode_) {
    ::unlinkat(folder_, protocol::kSocketFileName, 0);
  }
  ::close(folder_);
}

void Listener::ListenOnPort(int port) {
  const Endpoint endpoint(asio::ip::tcp::endpoint(asio::ip::make_address(kLoopback), static_cast<std::uint16_t>(port)));
  boost::system::error_code error;
  acceptor_.open(endpoint.protocol(), error);
  // Not SO_REUSEPORT, which would let a second backend share the port without a word.
  if (!error) acceptor_.set_option(asio::socket_base::reuse_address(true), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (!error) acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw std::runtime_error(fmt::format("Cannot listen on {}:{}: {}", kLoopback, port, error.message()));
  sockaddr_in bound{};
  socklen_t length = sizeof bound;
  ::getsockname(acceptor_.native_handle(), reinterpret_cast<sockaddr*>(&bound), &length);
  port_ = ntohs(bound.sin_port);
}

void Listener::ListenOnSocket(const std::filesystem::path& folder) {
  const std::string file = (folder / protocol::kSocketFileName).string();
  const auto fail = [&](std::string_view what) {
    return std::runtime_error(fmt::format("Cannot listen on {}: {}", file, what));
  };
  if (const std::error_code error = files::MakeOwnFolder(folder)) throw fail(error.message());
  folder_ = ::open(folder.c_str(), O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0) throw fail(std::strerror(errno));

  struct stat status{};
  if (::fstatat(folder_, protocol::kSocketFileName, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    // Neither a link nor another user's file is followed or removed.
    if (!S_ISSOCK(status.st_mode) || status.st_uid != ::geteuid()) throw fail("something else stands at its name");
    if (IsListenedOn(ShortPath(folder_))) throw fail("another backend listens on it");
    ::unlinkat(folder_, protocol::kSocketFileName, 0);
  }
  const Endpoint endpoint(asio::local::stream_protocol::endpoint(ShortPath(folder_)));
  boost::system::error_code error;
  acceptor_.open(endpoint.protocol(), error);
  if (!error) acceptor_.bind(endpoint, error);
  if (error) throw fail(error.message());
  // Connecting takes leave to write to the file; the check of each peer's user does not depend on it.
  ::fchmodat(folder_, protocol::kSocketFileName, S_IRUSR | S_IWUSR, 0);
  if (::fstatat(folder_, protocol::kSocketFileName, &status, AT_SYMLINK_NOFOLLOW) == 0) {
    device_ = status.st_dev;
    inode_ = status.st_ino;
  }
  acceptor_.listen(asio::socket_base::max_listen_connections, error);
  if (error) throw fail(error.message());
}

bool IsOwnUsers(Socket& connection) {
  ucred peer{};
  socklen_t length = sizeof peer;
  return ::getsockopt(connection.native_handle(), SOL_SOCKET, SO_PEERCRED, &peer, &length) == 0 &&
         peer.uid == ::geteuid();
}

}  // namespace fk::server
