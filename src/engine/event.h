#pragma once

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/delegate.h"

namespace fk {

// A list of handlers, called in the order in which they subscribed. Raising works on a snapshot, so a handler may
// subscribe, unsubscribe or destroy the event; handlers whose owner is gone are skipped.
template <class... Args>
class Event {
 public:
  using Handler = Delegate<void(Args...)>;

  // Adding a handler twice has it called twice.
  void Add(Handler handler) {
    std::erase_if(handlers_, [](const Handler& old) { return !old; });
    if (handler) handlers_.push_back(std::move(handler));
  }
  template <class Owner, class F>
  void Add(const Owner& owner, F function) {
    Add(Handler(owner, std::move(function)));
  }

  // Replaces an equal handler, if there is one; the new one goes last.
  void AddOnce(Handler handler) {
    Remove(handler);
    Add(std::move(handler));
  }
  template <class Owner, class F>
  void AddOnce(const Owner& owner, F function) {
    AddOnce(Handler(owner, std::move(function)));
  }

  // Removes the latest equal handler.
  void Remove(const Handler& handler) {
    const auto found = std::find(handlers_.rbegin(), handlers_.rend(), handler);
    if (found != handlers_.rend()) handlers_.erase(std::next(found).base());
  }
  template <class Owner, class F>
  void Remove(const Owner& owner, F function) {
    Remove(Handler(owner, std::move(function)));
  }
  void RemoveAllOf(const Object& owner) {
    std::erase_if(handlers_, [&](const Handler& handler) { return handler.IsBoundTo(owner); });
  }
  void Clear() { handlers_.clear(); }

  bool empty() const {
    return std::none_of(handlers_.begin(), handlers_.end(), [](const Handler& handler) { return bool(handler); });
  }

  void Raise(Args... args) const {
    const std::vector<Handler> snapshot = handlers_;
    for (const Handler& handler : snapshot) handler(args...);
  }

 private:
  std::vector<Handler> handlers_;
};

}  // namespace fk
