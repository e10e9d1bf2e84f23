// Where the HTTP front takes its connections: a port of the loopback interface, or the Unix socket in the data folder.
#pragma once

#include <sys/types.h>

#include <filesystem>
#include <optional>

#include <boost/asio/basic_socket_acceptor.hpp>
#include <boost/asio/generic/stream_protocol.hpp>
#include <boost/asio/io_context.hpp>

namespace fk::server {

using Socket = boost::asio::generic::stream_protocol::socket;

class Listener {
 public:
  // On 127.0.0.1:PORT, or with no port on protocol::kSocketFileName in the folder, which is made for its owner alone
  // if it is missing. A socket left by a killed backend is replaced; anything else at its name stops the start. Throws
  // std::runtime_error, with a message fit to show, when the port or the socket is taken.
  Listener(boost::asio::io_context& io, std::optional<int> port, const std::filesystem::path& folder);
  // Removes the socket, if the file at its name is still the one that it made.
  ~Listener();
  Listener(const Listener&) = delete;
  Listener& operator=(const Listener&) = delete;

  boost::asio::basic_socket_acceptor<boost::asio::generic::stream_protocol>& acceptor() { return acceptor_; }
  bool onSocket() const { return folder_ >= 0; }
  // 0 on the socket.
  int port() const { return port_; }

 private:
  void ListenOnPort(int port);
  void ListenOnSocket(const std::filesystem::path& folder);

  boost::asio::basic_socket_acceptor<boost::asio::generic::stream_protocol> acceptor_;
  int port_ = 0;
  // An O_PATH descriptor of the data folder, through which the socket is named; and the socket's file.
  int folder_ = -1;
  dev_t device_ = 0;
  ino_t inode_ = 0;
};

// Whether the process at the other end of a connection that the socket accepted runs as this user.
bool IsOwnUsers(Socket& connection);

}  // namespace fk::server
