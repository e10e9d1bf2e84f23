#pragma once

#include <array>
#include <string>

#include "engine/object.h"
#include "engine/routine.h"

namespace fk {

class SceneObject;

// A piece of behaviour on a scene object. Override the callbacks that you need; an exception that leaves one is logged
// and ends that call alone. The constructor runs before the component has an object, so set-up belongs in OnCreate.
class Component : public Object {
 public:
  Component() = default;
  Component(const Component&) = delete;
  Component& operator=(const Component&) = delete;

  SceneObject& object() const { return *object_; }

  // A disabled component is still created, and its routines go on, but it is hidden and gets no frames.
  bool enabled() const { return enabled_; }
  void SetEnabled(bool enabled);
  // Enabled, and on an object that is active in the hierarchy: between OnShow and OnHide.
  bool isShown() const { return shown_; }
  bool isCreated() const { return created_; }
  // Removes the component from its object at the end of the frame.
  void Remove();

  // Routines end when the object becomes inactive or the component is removed. None starts on an inactive object.
  RoutineHandle StartRoutine(Routine routine);
  void StopAllRoutines();

  // Life. OnCreate runs once, when the object is first active, and OnShow straight after it; then comes the next
  // component, and then the children. OnHide precedes OnRemove, which only created components get.
  virtual void OnCreate() {}
  virtual void OnShow() {}
  virtual void OnHide() {}
  virtual void OnRemove() {}

  // A frame, while shown: OnFirstFrame once; OnFrame; then routines and tweens; OnAnimate, for what the engine moves
  // by itself; OnLateFrame. Components take their turns in the order in which they were shown.
  virtual void OnFirstFrame() {}
  virtual void OnFrame() {}
  virtual void OnAnimate() {}
  virtual void OnLateFrame() {}

  // The application, for components of active objects. OnQuit comes before any OnRemove of the shutdown.
  virtual void OnPause(bool /*paused*/) {}
  virtual void OnFocus(bool /*focused*/) {}
  virtual void OnQuit() {}
  virtual void OnSceneLoad(const std::string& /*sceneName*/) {}
  // See PostMessage.
  virtual void OnMessage(const std::string& /*method*/, const std::string& /*text*/) {}

 private:
  friend class SceneObject;
  friend class World;

  enum Phase { kFirstFrame, kFrame, kAnimate, kLateFrame, kPhaseCount };

  // Brings the callbacks in line with the state of the object. A callback may change that state again.
  void Synchronise();
  void Call(void (Component::*callback)());

  SceneObject* object_ = nullptr;
  // The phases that the class overrides, so that the others cost nothing, and its place in each one's list.
  std::array<bool, kPhaseCount> wantsPhase_{};
  std::array<int, kPhaseCount> phaseSlot_{-1, -1, -1, -1};
  bool enabled_ = true;
  bool created_ = false;
  bool shown_ = false;
  bool removed_ = false;
  bool hasRoutines_ = false;
};

}  // namespace fk
