#include "core/manager_component.h"

#include <deque>

#include "core/devices/utils.h"
#include "core/persistent_component.h"
#include "engine/clock.h"
#include "engine/main_thread.h"
#include "ui/audio_manager.h"

namespace fk::qrvPlugin {
namespace {

// What the hub keeps before it exists.
struct SharedState {
  std::deque<Action> executingEvents;
  bool handleBackgroundMusicEvents = false;
};

}  // namespace

ManagerComponent& ManagerComponent::instance() { return PersistentComponent<ManagerComponent>("qrvInternal"); }

bool& ManagerComponent::handleBackgroundMusicEvents() { return Singleton<SharedState>().handleBackgroundMusicEvents; }

// The engine's own queue carries the work across threads and into the next frame, so the hub's list needs no lock and
// never grows while it is being run.
void ManagerComponent::StaticQueueEvent(Action action) {
  PostToMainThread([action = std::move(action)] { Singleton<SharedState>().executingEvents.push_back(action); });
}

void ManagerComponent::QueueEvent(Action action, float delayInSeconds) {
  QueueEvent([=] { instance().StartRoutine(DelaySeconds(action, delayInSeconds)); });
}

Routine ManagerComponent::DelaySeconds(Action action, float delayInSeconds) {
  for (float waited = 0; waited < delayInSeconds; waited += Time::unscaledDelta()) co_await NextFrame();
  action();
}

void ManagerComponent::OnCreate() {
  StartRoutine(AnnounceWaking());
  InternalInit();
}

void ManagerComponent::InternalInit() {
  if (handleBackgroundMusicEvents()) AudioManager::instance().SetMuteMusic(true);
  Utils::turnMusicOn().Add([](bool musicOn) { AudioManager::instance().SetMuteMusic(!musicOn); });
}

Routine ManagerComponent::AnnounceWaking() {
  co_await NextFrame();
  OnApplicationFocusOrUnpause(true);
}

void ManagerComponent::OnFrame() {
  onUpdate.Raise();

  // Work that throws is gone from the list already, and what is behind it runs first in the next frame.
  std::deque<Action>& events = Singleton<SharedState>().executingEvents;
  while (!events.empty()) {
    const Action action = std::move(events.front());
    events.pop_front();
    action();
  }
}

void ManagerComponent::OnPause(bool paused) {
  if (Time::frame() == 0) return;
  onApplicationPause.Raise(paused);
  OnApplicationFocusOrUnpause(!paused);
}

void ManagerComponent::OnQuit() {
  OnApplicationFocusOrUnpause(false);
  onApplicationQuit.Raise();
}

void ManagerComponent::OnSceneLoad(const std::string&) { onSceneLoaded.Raise(); }

void ManagerComponent::OnRemove() { onDestroy.Raise(); }

void ManagerComponent::OnApplicationFocusOrUnpause(bool activated) {
  // In full precision: after some days of play a float no longer tells one frame from the next.
  const double now = Singleton<Clock>().unscaledSeconds();
  double& lastTime = activated ? lastTimeCalledActivated_ : lastTimeCalledDeactivated_;
  if (lastTime == now) return;
  lastTime = now;
  onApplicationFocusOrUnpause.Raise(activated);

  if (activated && handleBackgroundMusicEvents()) {
    AudioManager::instance().SetMuteMusic(true);
    Utils::TryTurnMusicOn();
  }
}

}  // namespace fk::qrvPlugin
