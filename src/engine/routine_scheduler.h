#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/object.h"
#include "engine/routine.h"

namespace fk {

class Component;

// One started routine with the routines that it is awaiting.
struct RoutineRun {
  Routine root;
  Ref<Component> owner;
  // The innermost coroutine, which is the one to resume.
  std::coroutine_handle<> next;
  // Lives in the frame of that coroutine. Null when it can go on at once.
  Wait* wait = nullptr;
  std::int64_t waitingSinceFrame = 0;
  double wakeTime = 0;
  bool done = false;
};

// Resumes routines in the order in which they were started. Only the engine uses it. A stopped routine is never
// resumed, but its locals live until the end of the frame: whoever stopped it may have been called from there.
class RoutineScheduler {
 public:
  RoutineHandle Start(Component& owner, Routine routine);
  void StopAllOf(const Component& owner);

  void ResumeDue();
  void ResumeAtEndOfFrame();
  void DropFinished();

 private:
  static bool IsDue(RoutineRun& run);
  static void Resume(RoutineRun& run);

  std::vector<std::shared_ptr<RoutineRun>> runs_;
};

}  // namespace fk
