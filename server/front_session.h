// One connection to the HTTP front, from its accept to its close.
#pragma once

#include <atomic>
#include <cstddef>
#include <list>
#include <memory>

#include <boost/asio/steady_timer.hpp>
#include <boost/beast/core/flat_buffer.hpp>

#include "server/listener.h"

namespace fk::server {

// What the sessions of one kind hold together, as their shares of a bound.
class HeldBytes {
 public:
  std::size_t total() const { return total_.load(std::memory_order_relaxed); }

 private:
  friend class FrontSession;
  std::atomic<std::size_t> total_ = 0;
};

// A connection, with what it holds: its socket, what has been read of its request, the deadline of its stage, and its
// share of what all the front's connections may hold. Whatever owns it keeps it alive (a read or write in progress, a
// worker with its request); the front lists it only by a weak reference, to drop it or to close it at a stop. Its
// share is given back once, at its close or with the session itself, whichever comes first, and from its close on,
// what it is told to hold counts for nothing: a completion that arrives after the close cannot make the bound drift.
// The front's thread handles it, except while a worker holds its request.
class FrontSession {
 public:
  using List = std::list<std::weak_ptr<FrontSession>>;

  explicit FrontSession(Socket accepted);
  ~FrontSession();
  FrontSession(const FrontSession&) = delete;
  FrontSession& operator=(const FrontSession&) = delete;

  Socket socket;
  // Runs out once for each stage: the request, its refusal and what is read after it, or the answer.
  boost::asio::steady_timer deadline;
  int stage = 0;
  bool expired = false;
  bool draining = false;
  boost::beast::flat_buffer buffer;
  // Where the front lists it, if anywhere.
  List* list = nullptr;
  List::iterator place;

  // What it holds now, of a request or of an answer that its client has not taken, counted in `bound`, which it
  // leaves if it counted in another. Nothing once it is closed.
  void Hold(HeldBytes& bound, std::size_t bytes);
  std::size_t held() const { return held_; }

  // Closes the socket and gives back its share. True the first time only.
  bool Close();
  bool closed() const { return closed_.load(std::memory_order_acquire); }

 private:
  void GiveBack();

  std::atomic<bool> closed_ = false;
  HeldBytes* bound_ = nullptr;
  std::size_t held_ = 0;
};

}  // namespace fk::server
