#pragma once

#include <atomic>
#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <thread>
#include <vector>

#include "server/backend.h"

namespace httplib {
class ContentReader;
struct Request;
struct Response;
}  // namespace httplib

namespace fk::server {

// The backend's HTTP side: it listens for as long as it exists, and hands each request to the Api or to a Route.
// One thread reads the requests of all connections at once, refuses those without the secret or from web pages, and
// a worker gets a request only once it has arrived; the same thread sends the answers, so that slow clients hold no
// worker. Destroying it lets the calls being applied finish, refuses those that wait for a worker, and closes every
// other connection at once.
class HttpFront {
 public:
  // The options must have their log. Throws std::runtime_error if their port cannot be had.
  HttpFront(const BackendOptions& options, Api& api, const std::vector<Route>& routes, Faults& faults,
            std::string secret);
  ~HttpFront();

  int port() const { return port_; }
  // The bytes of requests read and not yet handed to a worker.
  std::size_t heldBytes() const { return heldBytes_; }

 private:
  class Listener;

  // `reader` is null for the methods that have no body.
  void Serve(const httplib::Request& request, httplib::Response& response, const httplib::ContentReader* reader);
  Route::Page Answer(const httplib::Request& request, const std::string& body);

  Api& api_;
  Faults& faults_;
  std::function<void(const std::string&)> log_;
  const std::string secret_;
  std::vector<std::pair<std::regex, Route>> routes_;
  std::atomic<std::size_t> heldBytes_ = 0;
  std::unique_ptr<Listener> listener_;
  int port_ = 0;
  std::thread thread_;
};

}  // namespace fk::server
