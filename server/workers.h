#pragma once

#include <condition_variable>
#include <cstddef>
#include <deque>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace fk::server {

// Threads that answer whole requests. Each caller's requests wait in a line of their own, in the order in which they
// came, and the callers take turns: a caller that floods lengthens its own line and slows the others by one request of
// its own a turn, and the bound of its line refuses only its own. A stop refuses the requests that no worker has taken
// instead of running them, so that it waits only for those that are being answered.
class Workers {
 public:
  struct Job {
    std::function<void()> run;
    // Instead of `run`, when the stop comes first, or when the job gives way to another caller's.
    std::function<void(bool stopping)> refuse;
  };

  // At most `perCaller` requests of one caller wait, and `total` of all. `queued` hears each change of their number.
  Workers(std::size_t threads, std::size_t perCaller, std::size_t total, std::function<void(int change)> queued);
  ~Workers();

  // False, and the job is not taken, when the caller's line is full or the stop has come. When all the lines together
  // are full, the newest job of the longest line gives way, unless the caller's own is that long.
  bool Offer(const std::string& caller, Job job);
  // Refuses the requests that wait, and takes no more.
  void Close();
  // After Close: waits for the requests being answered.
  void Join();

 private:
  void Work();

  const std::size_t perCaller_;
  const std::size_t total_;
  const std::function<void(int)> queued_;
  std::mutex mutex_;
  std::condition_variable ready_;
  std::map<std::string, std::deque<Job>, std::less<>> lines_;
  // The callers whose lines are not empty, the next one first.
  std::deque<std::string> turns_;
  std::size_t waiting_ = 0;
  // Workers waiting for a job: a job that one of them is about to take does not wait.
  std::size_t idle_ = 0;
  bool stopping_ = false;
  std::vector<std::thread> threads_;
};

}  // namespace fk::server
