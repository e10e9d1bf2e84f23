/*
 * Runs posted tasks in turn on a thread that Post starts on demand; mutex_ guards the queue and
 * stopped_, and changed_ wakes Run.
 */
#include "engine/worker.h"

#include "engine/log.h"

namespace fk {

void Worker::Post(std::function<void()> task) {
  const std::lock_guard lock(mutex_);
  if (stopped_) return;
  tasks_.push_back({{}, std::move(task)});
  if (!thread_.joinable()) thread_ = std::thread(&Worker::Run, this);
  changed_.notify_one();
}

void Worker::Stop() {
  {
    const std::lock_guard lock(mutex_);
    stopped_ = true;
  }
  changed_.notify_one();
  if (thread_.joinable()) thread_.join();
  tasks_.clear();
}

void Worker::Run() {
  for (;;) {
    std::unique_lock lock(mutex_);
    changed_.wait(lock, [this] { return stopped_ || !tasks_.empty(); });
    if (stopped_) return;
    const Task task = std::move(tasks_.front());
    tasks_.pop_front();
    // Unlocked so that Post does not wait for the task, and the task may itself post.
    lock.unlock();
    Guarded("a background task", task.run);
  }
}

}  // namespace fk
