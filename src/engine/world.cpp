/*
 * Keeps the scene objects under two roots, one of which ReplaceScene empties and refills, and runs
 * the callbacks of their components. The Later methods only note what is doomed; DestroyWhatIsDue
 * carries it out, with the callbacks before the memory is freed. Each phase has a list of
 * components that SetScheduled fills. A component remembers its slot in each list, so the lists
 * and phaseSlot_ must change together.
 */
#include "engine/world.h"

#include <algorithm>

#include "engine/clock.h"
#include "engine/log.h"
#include "engine/routine_scheduler.h"
#include "engine/singleton.h"

namespace fk {

World::World() : sceneRoot_(new SceneObject("")), persistentRoot_(new SceneObject("")) {}

// The hold ends only once build has returned, so the object becomes active with its parts in
// place. If build throws, the half-built object is destroyed and the exception goes on.
SceneObject& World::Build(SceneObject& parent, std::string name, const Builder& build) {
  SceneObject& object = parent.AddChild(std::move(name), true);
  try {
    build(object);
  } catch (...) {
    object.Destroy();
    throw;
  }
  object.held_ = false;
  object.RefreshActivity();
  return object;
}

void World::ReplaceScene(const Builder& build) {
  DestroyChildrenOf(*sceneRoot_);
  // Inactive while it fills, so that nothing is shown before the builder is done. Guarded logs an
  // exception instead of passing it on, so the root is activated again either way.
  sceneRoot_->SetActive(false);
  Guarded("the builder of a scene", [&] { build(*sceneRoot_); });
  sceneRoot_->SetActive(true);
}

void World::DestroyLater(SceneObject& object, float delaySeconds) {
  if (delaySeconds <= 0) object.destroyRequested_ = true;
  doomedObjects_.push_back({object, Singleton<Clock>().gameSeconds() + delaySeconds});
}

void World::RemoveLater(Component& component) { doomedComponents_.emplace_back(component); }

void World::DestroyWhatIsDue() {
  const double now = Singleton<Clock>().gameSeconds();
  // An OnRemove may doom more.
  for (bool again = true; again;) {
    std::vector<Ref<SceneObject>> objects;
    // Also forgets objects that are already gone. What an OnRemove dooms without a delay is due at
    // this same time, so the next round takes it.
    std::erase_if(doomedObjects_, [&](const Doomed& doomed) {
      if (doomed.gameSeconds <= now) objects.push_back(doomed.object);
      return doomed.gameSeconds <= now || !doomed.object;
    });
    const auto components = std::exchange(doomedComponents_, {});
    again = !objects.empty() || !components.empty();

    for (const Ref<Component>& component : components) {
      if (!component) continue;
      Retire(*component);
      Singleton<RoutineScheduler>().DropFinished();
      auto& siblings = component->object().components_;
      // Looked up only now, since OnRemove may have changed the list.
      const auto place = std::ranges::find(siblings, component.get(), &std::unique_ptr<Component>::get);
      const std::unique_ptr<Component> last = std::move(*place);
      siblings.erase(place);
      last->Expire();
    }
    if (!objects.empty()) DestroyNow(objects);
  }
}

void World::DestroyEverything() {
  while (sceneRoot_->childCount() + persistentRoot_->childCount() > 0) {
    DestroyChildrenOf(*sceneRoot_);
    DestroyChildrenOf(*persistentRoot_);
  }
}

void World::DestroyChildrenOf(SceneObject& root) {
  while (root.childCount() > 0) {
    const std::vector<SceneObject*> children = root.children();
    DestroyNow({children.begin(), children.end()});
  }
}

// Every OnHide, then every OnRemove, and only then the memory: these callbacks still reach one another.
void World::DestroyNow(const std::vector<Ref<SceneObject>>& objects) {
  for (SceneObject* object : objects) {
    if (!object) continue;
    object->held_ = object->destroyRequested_ = true;
    object->RefreshActivity();
  }

  std::vector<Component*> components;
  for (SceneObject* object : objects) {
    if (!object) continue;
    for (Component* component : object->GetAllInChildren<Component>()) components.push_back(component);
  }
  for (Component* component : components) {
    // A callback may have rescued a child by moving it elsewhere.
    if (!component->object().activeInHierarchy()) Retire(*component);
  }
  Singleton<RoutineScheduler>().DropFinished();

  for (const Ref<SceneObject>& object : objects) {
    // An object may have gone already, with a parent listed before it.
    if (!object) continue;
    // Frees the subtree at the end of the block, after the objects and components in it have
    // expired.
    const std::unique_ptr<SceneObject> last = object->Detach();
    last->Visit(Inactive::Include, [](SceneObject& each) {
      each.Expire();
      for (const auto& component : each.components_) component->Expire();
    });
  }
}

void World::Retire(Component& component) {
  // Makes a second call do nothing, so that OnRemove runs once at most.
  if (std::exchange(component.removed_, true)) return;
  component.Synchronise();
  if (component.created_) component.Call(&Component::OnRemove);
}

void World::SetScheduled(Component& component, bool scheduled) {
  for (int phase = 0; phase < Component::kPhaseCount; ++phase) {
    int& slot = component.phaseSlot_[phase];
    // The slot is blanked, not erased, so that a running phase and the other components keep their
    // indexes. Unscheduling B in A, B, C leaves A, null, C; Compact later makes it A, C and
    // changes C's slot from 2 to 1.
    if (slot >= 0) phases_[phase][std::exchange(slot, -1)] = nullptr;
    if (scheduled && component.wantsPhase_[phase]) {
      slot = static_cast<int>(phases_[phase].size());
      phases_[phase].push_back(&component);
    }
  }
}

void World::RunFrame() { RunPhase(Component::kFrame, &Component::OnFrame); }
void World::RunAnimate() { RunPhase(Component::kAnimate, &Component::OnAnimate); }
void World::RunLateFrame() { RunPhase(Component::kLateFrame, &Component::OnLateFrame); }

void World::RunPhase(Component::Phase phase, void (Component::*callback)()) {
  RunFirstFrames();
  Compact(phase);
  // Whatever is shown from here on joins the end of the list, and waits for its OnFirstFrame.
  for (std::size_t i = 0, count = phases_[phase].size(); i < count; ++i) {
    if (Component* component = phases_[phase][i]) component->Call(callback);
  }
}

void World::RunFirstFrames() {
  auto& waiting = phases_[Component::kFirstFrame];
  // The size is read anew each time, so what an OnFirstFrame shows gets its own in this same pass.
  // Slot and wish are cleared before the call, so that a change of schedule within it finds no
  // stale slot.
  for (std::size_t i = 0; i < waiting.size(); ++i) {
    Component* component = std::exchange(waiting[i], nullptr);
    if (!component) continue;
    component->wantsPhase_[Component::kFirstFrame] = false;
    component->phaseSlot_[Component::kFirstFrame] = -1;
    component->Call(&Component::OnFirstFrame);
  }
  waiting.clear();
}

void World::Compact(Component::Phase phase) {
  auto& list = phases_[phase];
  if (std::erase(list, nullptr) == 0) return;
  for (std::size_t i = 0; i < list.size(); ++i) list[i]->phaseSlot_[phase] = static_cast<int>(i);
}

void World::Broadcast(const std::function<void(Component&)>& call) {
  // Listed before the first call, so that a call may add or move objects without disturbing the
  // walk.
  std::vector<SceneObject*> objects;
  for (SceneObject* root : {persistentRoot_.get(), sceneRoot_.get()}) {
    root->Visit(Inactive::Skip, [&](SceneObject& object) { objects.push_back(&object); });
  }
  for (SceneObject* object : objects) Send(*object, call);
}

void World::Send(SceneObject& object, const std::function<void(Component&)>& call) {
  for (Component* component : object.GetAll<Component>()) {
    // Tested for each component, as the call before may have hidden the object.
    if (!component->created_ || !object.activeInHierarchy()) continue;
    try {
      call(*component);
    } catch (...) {
      LogCurrentException(object.Path());
    }
  }
}

}  // namespace fk
