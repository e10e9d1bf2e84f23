#pragma once

#include <memory>
#include <utility>

#include "engine/clock.h"
#include "engine/delegate.h"

namespace fk::qrvPlugin {

// Lets a routine wait for an operation that ends by calling back:
//
//   WaitForCallback<int> count([](auto done) { CountSheep(done); });
//   co_await count;
//   Use(count.Result());
//
// The operation starts at once, and may call back at once or after the routine was stopped. The routine goes on in the
// next frame at the earliest.
template <class T>
class WaitForCallback {
 public:
  using Completion = Delegate<void(T)>;

  template <class Start>
    requires std::invocable<Start&, Completion>
  explicit WaitForCallback(Start callCallback) {
    callCallback(Completion([outcome = outcome_](T result) { *outcome = {std::move(result), true}; }));
  }

  bool keepWaiting() const { return !outcome_->done; }
  bool IsDone() const { return outcome_->done && Time::frame() > startFrame_; }
  const T& Result() const { return outcome_->result; }

 private:
  struct Outcome {
    T result{};
    bool done = false;
  };

  std::shared_ptr<Outcome> outcome_ = std::make_shared<Outcome>();
  std::int64_t startFrame_ = Time::frame();
};

}  // namespace fk::qrvPlugin

namespace fk {
using qrvPlugin::WaitForCallback;
}
