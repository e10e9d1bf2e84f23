/*
 * Checks the hub that runs queued work and passes application events on to its listeners. Most
 * tests write lines into a shared list, step frames and compare the list, so both the order and
 * the frame of each call are checked.
 */
#include "core/manager_component.h"

#include <thread>

#include "engine/clock.h"
#include "tests/support/engine_test.h"
#include "tests/support/threads_joining_event.h"

namespace fk {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

class EventHub : public EngineTest {
 protected:
  // Stopping the engine raises quit and destroy, whose handlers write to events. It must happen
  // here, while that member still exists.
  ~EventHub() override { StopEngine(); }

  // Copies the line into the action, so the action may run long after the caller's string has
  // gone. The fixture itself is held by pointer.
  Action Note(std::string line) {
    return [this, line] { events.push_back(line); };
  }
  void ListenToTheApplication() {
    ManagerComponent& hub = ManagerComponent::instance();
    hub.onApplicationPause.Add([this](bool paused) { events.push_back(paused ? "pause" : "resume"); });
    hub.onApplicationFocusOrUnpause.Add([this](bool active) { events.push_back(active ? "active" : "inactive"); });
    hub.onApplicationQuit.Add(Note("quit"));
    hub.onDestroy.Add(Note("destroy"));
  }
  // Hands over the lines so far and empties the list, so the next comparison sees new ones only.
  std::vector<std::string> TakeEvents() { return std::exchange(events, {}); }

  std::vector<std::string> events;
};

TEST_F(EventHub, RunsWorkFromAnyThreadInOrderOnceItExists) {
  ManagerComponent::StaticQueueEvent([this] { ManagerComponent::StaticQueueEvent(Note("queued by work")); });
  // Joining at once fixes the order: this line is queued before the one from the main thread.
  std::thread([this] { ManagerComponent::StaticQueueEvent(Note("other thread")); }).join();
  ManagerComponent::StaticQueueEvent(Note("main thread"));
  Step(3);
  // Work queued before the hub exists is kept, not run, however many frames pass.
  EXPECT_THAT(events, IsEmpty());

  ManagerComponent::instance().Init();
  Step();
  EXPECT_THAT(TakeEvents(), ElementsAre("other thread", "main thread"));
  // Work queued by running work waits for the following frame, so an action that queues itself
  // again cannot hold up a frame forever.
  Step();
  EXPECT_THAT(TakeEvents(), ElementsAre("queued by work"));
}

TEST_F(EventHub, ThreadsJoinItsEventsWhileFramesRun) {
  ManagerComponent& hub = ManagerComponent::instance();
  testing_threads::ExpectThreadsCanJoinWhileRaising(hub.onUpdate, [this] { Step(); });
  testing_threads::ExpectThreadsCanJoinWhileRaising(hub.onApplicationPause, [] {
    Engine::SetPaused(true);
    Engine::SetPaused(false);
  });
}

TEST_F(EventHub, WorkThatThrowsOnlyDelaysWhatIsBehindIt) {
  ManagerComponent& hub = ManagerComponent::instance();
  // The throwing action is logged and dropped, and it ends the run for that frame. What stood
  // behind it runs in the next frame, still ahead of anything queued later.
  hub.QueueEvent([] { throw std::runtime_error("broken work"); });
  hub.QueueEvent(Note("behind"));
  Step();
  EXPECT_TRUE(Logged("broken work"));
  EXPECT_THAT(events, IsEmpty());

  hub.QueueEvent(Note("later"));
  Step();
  EXPECT_THAT(events, ElementsAre("behind", "later"));
}

TEST_F(EventHub, DelaysCountUnscaledTime) {
  Time::SetScale(0);
  ManagerComponent::instance().QueueEvent(Note("no delay"), 0);
  ManagerComponent::instance().QueueEvent(Note("delayed"), 0.5f);
  // With the scale at 0 scaled time stands still, so only unscaled time can release the
  // half-second note. Three frames of 0.2 do not bring it; the fourth does.
  for (int frame = 0; frame < 3; ++frame) Engine::Step(0.2);
  EXPECT_THAT(TakeEvents(), ElementsAre("no delay"));
  Engine::Step(0.2);
  EXPECT_THAT(TakeEvents(), ElementsAre("delayed"));
}

TEST_F(EventHub, AnnouncesWakingButNotAnEarlyPauseOrFocus) {
  ListenToTheApplication();
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  Step(3);
  Engine::SetFocused(false);
  Step();
  // The single "active" comes from waking. The early pause, the resume and the loss of focus leave
  // no line.
  EXPECT_THAT(TakeEvents(), ElementsAre("active"));
}

TEST_F(EventHub, DeliversEachDirectionOnceAFrame) {
  ListenToTheApplication();
  Step(3);
  // Drops the "active" of waking, so the list below starts with the first pause.
  TakeEvents();
  Engine::SetPaused(true);
  Engine::SetPaused(false);
  // This second pause falls in the same frame as the first. It is reported as a pause again, but
  // "inactive" has already been delivered in this frame and is not repeated.
  Engine::SetPaused(true);
  StopEngine();
  EXPECT_THAT(events, ElementsAre("pause", "inactive", "resume", "active", "pause", "quit", "destroy"));
}

}  // namespace
}  // namespace fk
