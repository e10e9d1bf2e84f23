#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <vector>

#include "server/backend.h"

namespace fk::server {

// The backend's HTTP side, on Boost.Beast over Boost.Asio: it listens for as long as it exists, and hands each request
// to the Api or to a Route. One thread reads every request, refuses those that may not come in, and sends what the
// clients do not take at once, all without waiting on any client; workers get whole requests only, the calls and the
// pages each their own. Destroying it lets the calls being applied finish, refuses those that wait for a worker, and
// closes every other connection at once. docs/backend.md says what it takes and refuses.
class HttpFront {
 public:
  // The options must have their clock and their log. Throws std::runtime_error if the port or the socket cannot be
  // had.
  HttpFront(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults,
            std::string secret);
  ~HttpFront();

  // 0 on the socket.
  int port() const;
  // The bytes of requests read and not yet handed to a worker.
  std::size_t heldBytes() const;

 private:
  class Door;
  std::unique_ptr<Door> door_;
};

}  // namespace fk::server
