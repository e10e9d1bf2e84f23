/*
 * Each job waits in its caller's line, and each line with jobs holds one turn in one of two maps,
 * keyed by its served count; threads take the lowest key, paused callers first. Offer, Close and
 * Work change this state under one mutex, but call run, refuse and queued_ with it released. A
 * caller with nothing waiting or being answered moves to a bounded memory until it returns or is
 * pushed out. Close must come before Join, since threads leave only once stopping_ is set.
 */
#include "server/workers.h"

#include <algorithm>
#include <optional>
#include <tuple>
#include <utility>

namespace fk::server {

Workers::Workers(std::size_t threads, std::size_t perCaller, std::size_t total, std::function<void(int)> queued,
                 std::function<protocol::Ticks()> clock, std::size_t remembered)
    : perCaller_(perCaller),
      total_(total),
      queued_(std::move(queued)),
      remembered_(remembered),
      clock_(std::move(clock)) {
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
    const protocol::Ticks now = clock_();
    // idle_ still counts a worker that was notified but has not taken its job yet, hence the
    // comparison: with two idle and one job waiting, the next job is taken at once and no bound
    // applies to it.
    const bool waits = waiting_ >= idle_;
    auto own = callers_.find(caller);
    const bool known = own != callers_.end();
    // A caller refused keeps its place in the order for when it comes again, as one that waited since then.
    const auto refuse = [&] {
      if (known) {
        own->second.ended = now;
      } else {
        Remember(callers_.emplace(caller, Caller{.served = ++count_, .ended = now}).first);
      }
      return false;
    };
    if (waits && known && own->second.waiting.size() >= perCaller_) return refuse();
    const bool paused =
        !known || (own->second.waiting.empty() && own->second.answering == 0 && now - own->second.ended >= kPause);
    // A caller's own line claims one less than its newcomer, so a caller never displaces its own
    // job. With 4 jobs against a newcomer that would be its caller's second, the line of 4 loses
    // its newest.
    if (waits && waiting_ >= total_) {
      // The greater gives way.
      const auto claim = [](const Caller& line) {
        return std::tuple(line.waiting.size() + line.answering, !line.paused, line.served);
      };
      const auto newcomer =
          known ? std::tuple(std::get<0>(claim(own->second)) + 1,
                             own->second.waiting.empty() ? !paused : !own->second.paused, own->second.served)
                : std::tuple(std::size_t{1}, false, count_ + 1);
      std::optional<Callers::iterator> loser;
      // Only callers with a turn are searched, as only they have a waiting job to give up.
      for (const Turns* turns : {&pausedTurns_, &turns_}) {
        for (const auto& [served, line] : *turns) {
          if (!loser || claim((*loser)->second) < claim(line->second)) loser = line;
        }
      }
      if (!loser || claim((*loser)->second) <= newcomer) return refuse();
      // Before the loser is remembered, which may forget another.
      if (known) Recall(own->second);
      Caller& shed = (*loser)->second;
      givesWay = std::move(shed.waiting.back());
      shed.waiting.pop_back();
      --waiting_;
      // While other jobs remain, the front one is unchanged, so the line keeps its turn and its
      // paused flag.
      if (shed.waiting.empty()) {
        TurnsOf(shed).erase(shed.served);
        shed.ended = now;
        if (shed.answering == 0) Remember(*loser);
      }
    }
    if (!known) {
      own = callers_.emplace(caller, Caller{.served = ++count_}).first;
    } else {
      // Does nothing if the caller was recalled above, as its memory is null by then.
      Recall(own->second);
    }
    Caller& line = own->second;
    // A line that is not empty already has its turn. The flag must be set before TurnsOf, which
    // picks the map by it.
    if (line.waiting.empty()) {
      line.paused = paused;
      TurnsOf(line).emplace(line.served, own);
    }
    line.waiting.push_back(std::move(job));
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

// The jobs are moved out under the lock and refused after it. A second call finds empty lines, so
// the destructor may follow an explicit Close.
void Workers::Close() {
  std::vector<Job> refused;
  {
    const std::scoped_lock lock(mutex_);
    stopping_ = true;
    for (auto& [key, line] : callers_) {
      for (Job& job : line.waiting) refused.push_back(std::move(job));
      line.waiting.clear();
    }
    pausedTurns_.clear();
    turns_.clear();
    waiting_ = 0;
  }
  ready_.notify_all();
  for (Job& job : refused) {
    job.refuse(true);
    queued_(-1);
  }
}

void Workers::Join() {
  for (std::thread& thread : threads_) thread.join();
  threads_.clear();
}

void Workers::Work() {
  for (;;) {
    Job job;
    Callers::iterator caller;
    {
      std::unique_lock lock(mutex_);
      ++idle_;
      ready_.wait(lock, [this] { return stopping_ || !pausedTurns_.empty() || !turns_.empty(); });
      --idle_;
      Turns& turns = pausedTurns_.empty() ? turns_ : pausedTurns_;
      if (turns.empty()) return;
      // The iterator stays valid while the job runs unlocked: callers are erased only through a
      // memory, and none with a job being answered is in one.
      caller = turns.begin()->second;
      turns.erase(turns.begin());
      Caller& line = caller->second;
      job = std::move(line.waiting.front());
      line.waiting.pop_front();
      --waiting_;
      ++line.answering;
      ++line.taken;
      line.served = ++count_;
      // The rest of its line came back to back.
      line.paused = false;
      if (!line.waiting.empty()) turns_.emplace(line.served, caller);
    }
    queued_(-1);
    job.run();
    const std::scoped_lock lock(mutex_);
    Caller& line = caller->second;
    line.ended = clock_();
    if (--line.answering == 0 && line.waiting.empty() && !stopping_) Remember(caller);
  }
}

void Workers::Recall(Caller& caller) {
  if (caller.memory) std::exchange(caller.memory, nullptr)->erase(caller.place);
}

void Workers::Remember(Callers::iterator caller) {
  Caller& line = caller->second;
  line.memory = line.taken > 1 ? &servedOften_ : &servedOnce_;
  line.place = line.memory->insert(line.memory->end(), &caller->first);
  if (line.memory->size() <= remembered_) return;
  Memory& memory = *line.memory;
  // The list points at keys inside callers_, so its front is read and popped before the erase that
  // destroys the key.
  const auto forgotten = callers_.find(*memory.front());
  memory.pop_front();
  callers_.erase(forgotten);
}

}  // namespace fk::server
