#include "server/workers.h"

#include <algorithm>
#include <optional>

namespace fk::server {

Workers::Workers(std::size_t threads, std::size_t perCaller, std::size_t total, std::function<void(int)> queued)
    : perCaller_(perCaller), total_(total), queued_(std::move(queued)) {
  for (std::size_t worker = 0; worker < threads; ++worker) threads_.emplace_back([this] { Work(); });
}

Workers::~Workers() {
  Close();
  Join();
}

bool Workers::Offer(const std::string& caller, Job job) {
  std::optional<Job> givesWay;
  {
    const std::scoped_lock lock(mutex_);
    if (stopping_) return false;
    const bool waits = waiting_ >= idle_;
    const auto own = lines_.find(caller);
    const std::size_t ownLength = own == lines_.end() ? 0 : own->second.size();
    if (waits && ownLength >= perCaller_) return false;
    if (waits && waiting_ >= total_) {
      const auto longest = std::ranges::max_element(lines_, {}, [](const auto& line) { return line.second.size(); });
      if (longest->second.size() <= ownLength + 1) return false;
      givesWay = std::move(longest->second.back());
      longest->second.pop_back();
      --waiting_;
    }
    std::deque<Job>& line = lines_[caller];
    if (line.empty()) turns_.push_back(caller);
    line.push_back(std::move(job));
    ++waiting_;
  }
  queued_(1);
  ready_.notify_one();
  if (givesWay) {
    givesWay->refuse(false);
    queued_(-1);
  }
  return true;
}

void Workers::Close() {
  std::map<std::string, std::deque<Job>, std::less<>> refused;
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    refused.swap(lines_);
    turns_.clear();
    waiting_ = 0;
  }
  ready_.notify_all();
  for (auto& [caller, line] : refused) {
    for (Job& job : line) {
      job.refuse(true);
      queued_(-1);
    }
  }
}

void Workers::Join() {
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void Workers::Work() {
  for (;;) {
    Job job;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || !turns_.empty(); });
      --idle_;
      if (turns_.empty()) return;
      std::string caller = std::move(turns_.front());
      turns_.pop_front();
      const auto line = lines_.find(caller);
      job = std::move(line->second.front());
      line->second.pop_front();
      --waiting_;
      if (line->second.empty()) {
        lines_.erase(line);
      } else {
        turns_.push_back(std::move(caller));
      }
    }
    queued_(-1);
    job.run();
  }
}

}  // namespace fk::server
