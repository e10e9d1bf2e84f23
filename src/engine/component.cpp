/*
 * Keeps a component's callbacks in step with its flags and its object's state. Synchronise
 * compares what should hold with what was last reported and makes up the difference. Call runs
 * each callback and logs what it throws.
 */
#include "engine/component.h"

#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/scene_object.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace fk {

void Component::SetEnabled(bool enabled) {
  enabled_ = enabled;
  if (created_) Synchronise();
}

void Component::Remove() { Singleton<World>().RemoveLater(*this); }

RoutineHandle Component::StartRoutine(Routine routine) {
  if (removed_ || !object_->activeInHierarchy()) {
    LogWarning("No routine can start on {}, which is not active", object_->Path());
    return {};
  }
  hasRoutines_ = true;
  return Singleton<RoutineScheduler>().Start(*this, std::move(routine));
}

void Component::StopAllRoutines() {
  if (std::exchange(hasRoutines_, false)) Singleton<RoutineScheduler>().StopAllOf(*this);
}

void Component::Synchronise() {
  // Asked anew at each use, because OnCreate may itself deactivate the object.
  const auto isActive = [this] { return !removed_ && object_->activeInHierarchy(); };
  if (isActive() && !created_) {
    created_ = true;
    Call(&Component::OnCreate);
  }
  if (!isActive()) StopAllRoutines();
  if (shown_ == (isActive() && enabled_)) return;
  // Flipped before the callback, so that a Synchronise from inside it sees the new state and does
  // not report it twice.
  shown_ = !shown_;
  Singleton<World>().SetScheduled(*this, shown_);
  Call(shown_ ? &Component::OnShow : &Component::OnHide);
}

void Component::Call(void (Component::*callback)()) {
  try {
    (this->*callback)();
  } catch (...) {
    LogCurrentException(object_->Path());
  }
}

}  // namespace fk
