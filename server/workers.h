#pragma once

#include <condition_variable>
#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <list>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "protocol/ticks.h"

namespace fk::server {

// Threads that answer whole requests. Each caller's requests wait in a line of their own, in the order in which they
// came. A worker takes first the requests of callers that paused: whose last request had ended at least kPause before
// the next came (a caller new to the workers, or forgotten, pauses). Then those of callers that call back to back, or
// several at once. Among each, the caller served least lately goes first, and one new to the workers counts as served
// when it came. So a caller that floods lengthens only its own line and goes behind the others after each request,
// and the bound of its line refuses only its own; a caller that pauses between its requests waits for at most one
// request of each caller that also paused and was served less lately, whatever the number of callers that do not.
// When all the places are taken, the request that gives way is the newest of the caller with the most requests
// waiting or being answered; among those with as many, of a caller that did not pause before one that did; and then
// of the caller served most lately: the newcomer's own, when that is its caller. A stop refuses the requests that no
// worker has taken instead of running them, so that it waits only for those that are being answered.
class Workers {
 public:
  struct Job {
    std::function<void()> run;
    // Instead of `run`, when the stop comes first, or when the job gives way to another caller's.
    std::function<void(bool stopping)> refuse;
  };

  // A player's calls mostly come seconds apart, a loop's at once; a front that is busy reading others may take tens
  // of milliseconds to hand over the next. On the backend's clock.
  static constexpr protocol::Ticks kPause = protocol::kTicksPerSecond / 4;
  // Callers with nothing waiting are remembered, for when they come again: so many of those served at most once, and
  // as many of those served more often, so that a flood of callers who come once never makes the workers forget the
  // others.
  static constexpr std::size_t kRememberedCallers = 8192;

  // At most `perCaller` requests of one caller wait, and `total` of all. `queued` hears each change of their number.
  // Pauses are measured on `clock`, the backend's.
  Workers(std::size_t threads, std::size_t perCaller, std::size_t total, std::function<void(int change)> queued,
          std::function<protocol::Ticks()> clock, std::size_t remembered = kRememberedCallers);
  ~Workers();

  // False, and the job is not taken, when the caller's line is full, when the stop has come, or when all the lines
  // together are full and this job is the one that gives way.
  bool Offer(const std::string& caller, Job job);
  // Refuses the requests that wait, and takes no more.
  void Close();
  // After Close: waits for the requests being answered.
  void Join();

 private:
  // Of the callers remembered, by their keys in `callers_`, the one remembered longest first.
  using Memory = std::list<const std::string*>;

  struct Caller {
    std::deque<Job> waiting;
    std::size_t answering = 0;
    // On the count of turns: when a request of it was last taken, or, before the first, when it came.
    std::uint64_t served = 0;
    std::size_t taken = 0;
    // When its last request was answered, refused or gave way.
    protocol::Ticks ended = 0;
    // Whether the first of the requests waiting came after a pause.
    bool paused = false;
    // Its place among the callers remembered, while nothing of it waits or is being answered.
    Memory* memory = nullptr;
    Memory::iterator place;
  };
  using Callers = std::map<std::string, Caller, std::less<>>;
  // The callers with requests waiting, by `served`: the next one first.
  using Turns = std::map<std::uint64_t, Callers::iterator>;

  void Work();
  Turns& TurnsOf(const Caller& caller) { return caller.paused ? pausedTurns_ : turns_; }
  // Keeps a caller whose requests are all answered, and forgets the one remembered longest beyond the bound.
  void Remember(Callers::iterator caller);
  // Takes a caller that comes again out of the memory, where it could be forgotten.
  void Recall(Caller& caller);

  const std::size_t perCaller_;
  const std::size_t total_;
  const std::function<void(int)> queued_;
  const std::size_t remembered_;
  const std::function<protocol::Ticks()> clock_;
  std::mutex mutex_;
  std::condition_variable ready_;
  Callers callers_;
  Turns pausedTurns_;
  Turns turns_;
  Memory servedOnce_;
  Memory servedOften_;
  // Counts each turn, and each caller's first coming.
  std::uint64_t count_ = 0;
  std::size_t waiting_ = 0;
  // Workers waiting for a job: a job that one of them is about to take does not wait.
  std::size_t idle_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace fk::server
