#pragma once

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>
#include <utility>

namespace fk {

struct RoutineRun;

// What a routine can wait for. Waits end in a later frame, after its OnFrame calls, unless said otherwise.
struct Wait {
  enum class Kind { Frame, EndOfFrame, GameTime, UnscaledTime, Condition };

  Kind kind = Kind::Frame;
  double seconds = 0;
  std::function<bool()> condition;
  // Thrown by the condition while the routine was waiting, and passed on to the routine.
  std::exception_ptr error;

  bool await_ready() const { return kind == Kind::Condition && condition(); }
  template <class Promise>
  void await_suspend(std::coroutine_handle<Promise> waiting) {
    Begin(*waiting.promise().run, waiting);
  }
  void await_resume() const;

 private:
  void Begin(RoutineRun& run, std::coroutine_handle<> waiting);
};

inline Wait NextFrame() { return {}; }
// The end of this frame, after OnLateFrame.
inline Wait EndOfFrame() { return {Wait::Kind::EndOfFrame}; }
// Game time, which a time scale of 0 stops.
inline Wait Seconds(double seconds) { return {Wait::Kind::GameTime, seconds}; }
inline Wait RealSeconds(double seconds) { return {Wait::Kind::UnscaledTime, seconds}; }
// Tested at once, and then once a frame. The condition may capture the routine's locals by reference.
inline Wait Until(std::function<bool()> condition) { return {Wait::Kind::Condition, 0, std::move(condition)}; }

// Work that spans frames, written as a coroutine:
//
//   Routine Chest::Open(int coins) {
//     co_await Seconds(0.5f);
//     co_await DropCoins(coins);  // Another routine. Its exceptions arrive here.
//     co_await request;           // Anything with IsDone(): a request, a scene load, a tween, a RoutineHandle.
//   }
//
// It does nothing until it is given to Component::StartRoutine or awaited, and then runs at once up to its first wait.
// Routines take their parameters by value and are never capturing lambdas, because both would dangle.
class [[nodiscard]] Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct ChildAwaiter {
    Handle child;

    bool await_ready() const { return !child; }
    void await_suspend(Handle parent) const;
    void await_resume() const;
  };

  struct FinalAwaiter {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle finished) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineRun* run = nullptr;
    std::coroutine_handle<> parent;
    std::exception_ptr error;

    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() const noexcept { return {}; }
    FinalAwaiter final_suspend() const noexcept { return {}; }
    void return_void() const {}
    void unhandled_exception() { error = std::current_exception(); }

    Wait await_transform(Wait wait) const { return wait; }
    ChildAwaiter await_transform(const Routine& child) const { return {child.handle_}; }
    template <class T>
      requires requires(T& operation) { operation.IsDone(); } || requires(T& operation) { operation->IsDone(); }
    Wait await_transform(T&& operation) const {
      return Until([&operation] {
        if constexpr (requires { operation.IsDone(); }) {
          return operation.IsDone();
        } else {
          return operation->IsDone();
        }
      });
    }
  };

  // An empty routine is finished from the start.
  Routine() = default;
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine other) noexcept {
    std::swap(handle_, other.handle_);
    return *this;
  }
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  explicit operator bool() const { return bool(handle_); }

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle handle) : handle_(handle) {}

  Handle handle_;
};

// Names a started routine. An empty handle counts as done.
class RoutineHandle {
 public:
  RoutineHandle() = default;
  explicit RoutineHandle(const std::shared_ptr<RoutineRun>& run) : run_(run) {}

  // Finished, failed or stopped.
  bool IsDone() const;
  bool IsRunning() const { return !IsDone(); }
  // A routine that stops itself goes on up to its next wait.
  void Stop() const;

 private:
  std::weak_ptr<RoutineRun> run_;
};

}  // namespace fk
