#pragma once

#include <memory>
#include <mutex>
#include <utility>

#include "engine/event.h"

namespace fk {

// An Event that any thread may join or leave; it is still raised on the main thread alone. It keeps the rules of Event:
// subscription order, removal by key, a snapshot for each raise, and handlers whose owner is gone are skipped. A
// subscription made while a raise is running takes effect from the next one.
//
// Why there is no race: the handlers are an immutable Event behind a shared pointer. A change copies that Event,
// changes the copy and publishes it; a raise takes the pointer and calls what it points to. The lock guards the
// pointer and has writers take turns. No list is ever written once another thread can reach it, and the lock is never
// held while a handler runs or while a list is freed: a handler may subscribe, leave or raise again without a deadlock,
// and a handler's captures never die under the lock. What two lists share, a delegate's target and an owner's lifeline,
// is immutable or counted atomically. A handler's captures may be freed on the thread that removes it, or that prunes
// it once its owner is gone, so they hold nothing that only the main thread may free.
//
// Leaving does not stop a raise that has already taken its snapshot, and an owner is tested only as its handler is
// called: whatever a handler from another thread reaches must outlive the raises that may still call it.
//
// Only the events that other threads do join are of this kind: the others stay plain Events, which take no lock.
template <class... Args>
class ThreadSafeEvent {
  using List = Event<Args...>;

 public:
  using Handler = typename List::Handler;

  ThreadSafeEvent() = default;
  // A copy starts with the same handlers; the two change apart.
  ThreadSafeEvent(const ThreadSafeEvent& other) : handlers_(other.Snapshot()) {}
  ThreadSafeEvent& operator=(const ThreadSafeEvent& other) {
    Publish(other.Snapshot());
    return *this;
  }

  void Add(Handler handler) {
    Change([&](List& list) { list.Add(std::move(handler)); });
  }
  template <class Owner, class F>
  void Add(const Owner& owner, F function) {
    Add(Handler(owner, std::move(function)));
  }
  void AddOnce(Handler handler) {
    Change([&](List& list) { list.AddOnce(std::move(handler)); });
  }
  template <class Owner, class F>
  void AddOnce(const Owner& owner, F function) {
    AddOnce(Handler(owner, std::move(function)));
  }
  void Remove(const Handler& handler) {
    Change([&](List& list) { list.Remove(handler); });
  }
  template <class Owner, class F>
  void Remove(const Owner& owner, F function) {
    Remove(Handler(owner, std::move(function)));
  }
  void RemoveAllOf(const Object& owner) {
    Change([&](List& list) { list.RemoveAllOf(owner); });
  }
  void Clear() { Publish(std::make_shared<const List>()); }

  bool empty() const { return Snapshot()->empty(); }

  // Main thread only.
  void Raise(Args... args) const { Snapshot()->Raise(args...); }

 private:
  std::shared_ptr<const List> Snapshot() const {
    const std::lock_guard lock(mutex_);
    return handlers_;
  }

  // Writers take turns; a raise waits at most for one copy of the list.
  template <class F>
  void Change(const F& change) {
    std::shared_ptr<const List> replaced;
    const std::lock_guard lock(mutex_);
    auto next = std::make_shared<List>(*handlers_);
    change(*next);
    replaced = std::exchange(handlers_, std::move(next));
  }

  void Publish(std::shared_ptr<const List> next) {
    const std::lock_guard lock(mutex_);
    handlers_.swap(next);
  }

  mutable std::mutex mutex_;
  std::shared_ptr<const List> handlers_ = std::make_shared<const List>();
};

}  // namespace fk
