#pragma once

#include "engine/component.h"
#include "engine/thread_safe_event.h"

namespace fk::qrvPlugin {

// The event hub: the one component that lives as long as the game. It lets managers that are no components take part
// in the frame loop, hosts their routines across scene loads, and runs the main-thread queue.
class ManagerComponent : public Component {
 public:
  // Made on first use, on the persistent object "qrvInternal". One frame later it announces that the game is active,
  // so it must not be made before the start-up frame, whose subscribers rely on that event.
  static ManagerComponent& instance();
  // For callers that only want the hub to exist.
  void Init() {}

  // Whether the music stays muted until the phone says that no other application is playing.
  static bool& handleBackgroundMusicEvents();

  // The main-thread queue. Any thread may add to it, the static form also before the hub exists. Work runs in the next
  // frame, in the order of queueing; a delay counts unscaled time from then.
  static void StaticQueueEvent(Action action);
  void QueueEvent(Action action) { StaticQueueEvent(std::move(action)); }
  void QueueEvent(Action action, float delayInSeconds);
  static Routine DelaySeconds(Action action, float delayInSeconds);

  void OnCreate() override;
  void OnFrame() override;
  void OnPause(bool paused) override;
  void OnQuit() override;
  void OnSceneLoad(const std::string& sceneName) override;
  void OnRemove() override;

  // Raised on the main thread. Any thread may join or leave them, through a hub that it was handed.
  ThreadSafeEvent<> onUpdate;
  ThreadSafeEvent<bool> onApplicationPause;
  ThreadSafeEvent<> onApplicationQuit;
  ThreadSafeEvent<> onSceneLoaded;
  ThreadSafeEvent<> onDestroy;
  // True on waking and resuming, false on pausing and quitting; each at most once a frame. Focus alone raises nothing.
  ThreadSafeEvent<bool> onApplicationFocusOrUnpause;

 private:
  void InternalInit();
  Routine AnnounceWaking();
  void OnApplicationFocusOrUnpause(bool activated);

  double lastTimeCalledActivated_ = -1;
  double lastTimeCalledDeactivated_ = -1;
};

}  // namespace fk::qrvPlugin

namespace fk {
using qrvPlugin::ManagerComponent;
}
