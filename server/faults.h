#pragma once

#include <condition_variable>
#include <map>
#include <mutex>
#include <optional>
#include <string>
#include <string_view>

namespace fk::server {

enum class Fault {
  ServerError,  // answers 500 without applying the call
  Rubbish,      // answers 200 with a body that is not JSON, without applying the call
  Lose,         // applies the call, then breaks the connection
  Hold,         // keeps the call waiting, not yet applied, until Release
};

// From "500", "rubbish", "lose" or "hold".
std::optional<Fault> ParseFault(std::string_view name);

// Lets a test make the backend misbehave, and see what it is doing. Safe to use from any thread.
class Faults {
 public:
  // The next `count` requests to an endpoint ("User/BuyItem", or just "BuyItem") or a GET route ("/ncsi.txt") meet
  // the fault, in place of any that was set before; a count of 0 takes it away. False if there is no such endpoint.
  bool Inject(std::string_view endpoint, Fault fault, int count = 1);
  // Lets every held request go on. They count as being served from this moment.
  void Release();

  // A client has nothing left to wait for when all its open requests are held ones.
  int HeldCount() const;
  // No request is being served, held ones aside.
  bool IsIdle() const;
  void WaitUntilIdle() const;
  void WaitUntilHeld(int count) const;
  // Whole requests that wait for a worker.
  void WaitUntilQueued(int count) const;

 private:
  friend class HttpFront;

  struct Planned {
    Fault fault;
    int count;
  };

  // Brackets the serving of one request. Begin does the holding itself, and returns any other fault that is due.
  std::optional<Fault> BeginRequest(std::string_view endpoint);
  void EndRequest();
  // While the backend stops, held requests fail and no more are held.
  void SetStopping(bool stopping);
  void NoteQueued(int change);

  mutable std::mutex mutex_;
  mutable std::condition_variable changed_;
  std::map<std::string, Planned, std::less<>> planned_;
  int serving_ = 0;
  int held_ = 0;
  int queued_ = 0;
  int releases_ = 0;
  bool stopping_ = false;
};

}  // namespace fk::server
