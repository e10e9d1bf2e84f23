// How workers reach the game, all of which runs on the main thread. Any thread may use what is here.
#pragma once

#include <functional>
#include <string>
#include <vector>

namespace fk {

// Runs at the start of the next frame, in the order of posting. What is left at shutdown is dropped.
void PostToMainThread(std::function<void()> work);

// Calls OnMessage on the components of the active object of that name, at the start of the next frame.
void PostMessage(std::string objectName, std::string method, std::string text);

// Held for as long as a worker owes the main thread a result, and released after handing it over. A stepped game
// lets all such work finish between two frames, so that the result does not depend on the speed of the machine.
class PendingWork {
 public:
  PendingWork();
  PendingWork(const PendingWork&) : PendingWork() {}
  PendingWork& operator=(const PendingWork&) = default;
  ~PendingWork();

  // Blocks until no more work is pending than `stuck` says cannot finish.
  static void AwaitAll(const std::function<int()>& stuck = {});
};

// For the frame loop.
using PostedWork = std::vector<std::function<void()>>;
PostedWork TakePostedWork();

}  // namespace fk
