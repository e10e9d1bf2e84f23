/*
 * Carries results from worker threads to the main thread through one inbox under one mutex. Posted
 * functions queue up until TakePostedWork empties the queue, while a count of living PendingWork
 * objects lets AwaitAll block. A worker must post its result before its PendingWork goes, or the
 * wait could end with the result not yet queued.
 */
#include "engine/main_thread.h"

#include <chrono>
#include <condition_variable>
#include <mutex>
#include <utility>
#include <vector>

#include "engine/log.h"
#include "engine/scene.h"
#include "engine/world.h"

namespace fk {
namespace {

// Not a singleton, because workers use it until they are joined.
struct Inbox {
  std::mutex mutex;
  PostedWork work;
  int pending = 0;
  std::condition_variable finished;
};

Inbox& TheInbox() {
  static Inbox inbox;
  return inbox;
}

}  // namespace

void PostToMainThread(std::function<void()> work) {
  const std::lock_guard lock(TheInbox().mutex);
  TheInbox().work.push_back(std::move(work));
}

void PostMessage(std::string objectName, std::string method, std::string text) {
  PostToMainThread([objectName = std::move(objectName), method = std::move(method), text = std::move(text)] {
    // The object is looked up when the message runs, not when it is posted.
    if (SceneObject* object = FindObject(objectName)) {
      World::Send(*object, [&](Component& component) { component.OnMessage(method, text); });
    } else {
      LogWarning("No object named {} is there to receive {}", objectName, method);
    }
  });
}

PostedWork TakePostedWork() {
  const std::lock_guard lock(TheInbox().mutex);
  // Taking the whole queue lets the caller run it without the lock, so work may post more, which
  // waits for the next batch.
  return std::exchange(TheInbox().work, {});
}

PendingWork::PendingWork() {
  const std::lock_guard lock(TheInbox().mutex);
  ++TheInbox().pending;
}

PendingWork::~PendingWork() {
  const std::lock_guard lock(TheInbox().mutex);
  --TheInbox().pending;
  TheInbox().finished.notify_all();
}

void PendingWork::AwaitAll(const std::function<int()>& stuck) {
  // Nothing announces that work has become stuck, so that is looked at this often.
  constexpr std::chrono::milliseconds kRecheck(2);
  Inbox& inbox = TheInbox();
  for (;;) {
    // Asked before locking, so that the callback may use the inbox itself.
    const int allowed = stuck ? stuck() : 0;
    std::unique_lock lock(inbox.mutex);
    if (inbox.finished.wait_for(lock, kRecheck, [&] { return inbox.pending <= allowed; })) return;
  }
}

}  // namespace fk
