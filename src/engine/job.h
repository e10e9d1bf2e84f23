#pragma once

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>
#include <utility>

#include "engine/main_thread.h"

namespace fk {

namespace detail {
void PostJob(std::function<void()> work);
}

// A value that is worked out off the main thread, and is done in a later frame:
//
//   Job decoding([bytes] { return DecodeImage(bytes); });
//   co_await decoding;
//   if (decoding.result()) ...
//
// The work must own all that it touches. A job that is dropped before its turn never runs.
template <class T>
class Job {
 public:
  template <class F>
    requires std::is_invocable_r_v<T, F&>
  explicit Job(F work) {
    detail::PostJob([weak = std::weak_ptr(state_), work = std::move(work)]() mutable {
      std::shared_ptr<State> state = weak.lock();
      if (!state) return;
      try {
        state->value.emplace(work());
      } catch (...) {
        state->error = std::current_exception();
      }
      PostToMainThread([state = std::move(state)] { state->done = true; });
    });
  }

  bool IsDone() const { return state_->done; }
  // Once it is done. Throws what the work threw.
  T& result() const {
    if (state_->error) std::rethrow_exception(state_->error);
    return state_->value.value();
  }

 private:
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    bool done = false;
  };

  std::shared_ptr<State> state_ = std::make_shared<State>();
};

template <class F>
Job(F) -> Job<std::invoke_result_t<F&>>;

}  // namespace fk
