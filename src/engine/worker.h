#pragma once

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

#include "engine/main_thread.h"

namespace fk {

// A thread that runs tasks one after another. It starts with the first task, and each counts as PendingWork.
class Worker {
 public:
  ~Worker() { Stop(); }

  // From any thread. An exception that leaves the task is logged.
  void Post(std::function<void()> task);
  // Waits for the running task, and drops the others and any that come later.
  void Stop();

 private:
  struct Task {
    PendingWork pending;
    std::function<void()> run;
  };

  void Run();

  std::mutex mutex_;
  std::condition_variable changed_;
  std::deque<Task> tasks_;
  bool stopped_ = false;
  std::thread thread_;
};

}  // namespace fk
