/*
 * Drives routines through their RoutineRun. Awaiting never resumes another coroutine directly: it
 * records a wait or changes `next`, and control falls back to the loop in Resume. The scheduler
 * calls that loop at the start, when a wait is due and at the end of a frame. Stopping only sets
 * `done`; DropFinished lets go of the run later.
 */
#include "engine/routine.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"

namespace fk {
namespace {

// Keeps a wait of exactly N frames from taking N + 1 through rounding.
constexpr double kTimeTolerance = 1e-6;

double Now(Wait::Kind kind) {
  const Clock& clock = Singleton<Clock>();
  return kind == Wait::Kind::GameTime ? clock.gameSeconds() : clock.unscaledSeconds();
}

}  // namespace

void Wait::Begin(RoutineRun& run, std::coroutine_handle<> waiting) {
  run.next = waiting;
  run.wait = this;
  // ResumeDue skips waits begun in the current frame, so even a wait of 0 seconds lasts until a
  // later one.
  run.waitingSinceFrame = Time::frame();
  run.wakeTime = Now(kind) + seconds - kTimeTolerance;
}

void Wait::await_resume() const {
  if (error) std::rethrow_exception(error);
}

void Routine::ChildAwaiter::await_suspend(Handle parent) const {
  child.promise().run = parent.promise().run;
  child.promise().parent = parent;
  // The loop in Resume starts the child next, because no wait has been set.
  child.promise().run->next = child;
}

void Routine::ChildAwaiter::await_resume() const {
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

void Routine::FinalAwaiter::await_suspend(Handle finished) const noexcept {
  // A root has no parent, so `next` becomes null, which Resume takes as the end. A finished child
  // stays suspended with its frame intact, so the parent can still read its error.
  finished.promise().run->next = finished.promise().parent;
}

bool RoutineHandle::IsDone() const {
  const auto run = run_.lock();
  return !run || run->done;
}

void RoutineHandle::Stop() const {
  if (const auto run = run_.lock()) run->done = true;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!routine) return {};
  const auto run = std::make_shared<RoutineRun>();
  routine.handle_.promise().run = run.get();
  run->next = routine.handle_;
  run->root = std::move(routine);
  run->owner = owner;
  // Listed before it first runs, so that StopAllOf finds it even when called from its first
  // stretch.
  runs_.push_back(run);
  Resume(*run);
  return RoutineHandle(run);
}

void RoutineScheduler::StopAllOf(const Component& owner) {
  for (const auto& run : runs_) {
    if (run->owner == &owner) run->done = true;
  }
}

void RoutineScheduler::ResumeDue() {
  // By index, because routines start routines.
  for (std::size_t i = 0; i < runs_.size(); ++i) {
    // Refers to the run itself, not to the list's element, which moves when a started routine
    // makes the list grow.
    RoutineRun& run = *runs_[i];
    if (!run.done && run.waitingSinceFrame < Time::frame() && IsDue(run)) Resume(run);
  }
}

void RoutineScheduler::ResumeAtEndOfFrame() {
  // The count is fixed so that routines started during this pass wait for the next end of frame.
  for (std::size_t i = 0, count = runs_.size(); i < count; ++i) {
    RoutineRun& run = *runs_[i];
    if (!run.done && run.wait->kind == Wait::Kind::EndOfFrame) Resume(run);
  }
}

void RoutineScheduler::DropFinished() {
  // The destructors of a routine's locals may start or stop others, so they run when the list is in order again.
  std::vector<std::shared_ptr<RoutineRun>> finished;
  std::erase_if(runs_, [&](const auto& run) {
    if (run->done) finished.push_back(run);
    return run->done;
  });
}

bool RoutineScheduler::IsDue(RoutineRun& run) {
  switch (run.wait->kind) {
    case Wait::Kind::Frame: return true;
    case Wait::Kind::EndOfFrame: return false;
    case Wait::Kind::GameTime:
    case Wait::Kind::UnscaledTime: return Now(run.wait->kind) >= run.wakeTime;
    case Wait::Kind::Condition: break;
  }
  try {
    return run.wait->condition();
  } catch (...) {
    // Reporting the wait as due resumes the routine, where await_resume throws the error and the
    // routine can catch it.
    run.wait->error = std::current_exception();
    return true;
  }
}

void RoutineScheduler::Resume(RoutineRun& run) {
  // Cleared first, because the wait belongs to the coroutine about to go on. The loop then passes
  // through children that start or finish until something waits, stops or ends.
  run.wait = nullptr;
  while (!run.done && !run.wait && run.next) run.next.resume();
  // A coroutine is left, so the run is waiting or was stopped.
  if (run.next) return;
  run.done = true;
  if (const std::exception_ptr error = run.root.handle_.promise().error) {
    Guarded("a routine of " + run.owner->object().Path(), [&] { std::rethrow_exception(error); });
  }
}

}  // namespace fk
