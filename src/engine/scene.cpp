/*
 * Queues scene loads, applies them between frames, and builds and finds objects through the World
 * singleton. Request keeps a single pending load and gives it a number; ApplyPendingLoad later
 * runs the registered builder and records that number as applied, which tells a SceneLoad that it
 * is done. A scene must be registered before it is requested. Searches start from RootObjects, so
 * objects that survive loads are found first.
 */
#include "engine/scene.h"

#include <algorithm>
#include <map>
#include <optional>
#include <stdexcept>

#include "engine/log.h"
#include "engine/singleton.h"
#include "engine/world.h"

namespace fk {
namespace {

struct LayerNames {
  std::vector<std::string> names{"Default"};
};

struct SceneState {
  struct Pending {
    std::string name;
    int framesToWait;
  };

  std::map<std::string, Builder> builders;
  std::string activeName;
  std::optional<Pending> pending;
  // Number of the newest request. `applied` catches up in one jump: after requests 1 and 2,
  // applying the second finishes both.
  int requested = 0;
  int applied = 0;
};

SceneObject* FindActive(const std::function<bool(SceneObject&)>& matches) {
  SceneObject* found = nullptr;
  for (SceneObject* root : RootObjects()) {
    root->Visit(Inactive::Skip, [&](SceneObject& object) {
      // Visit cannot be stopped, so the check of `found` keeps the first match while the rest of
      // this tree goes by.
      if (!found && matches(object)) found = &object;
    });
    if (found) break;
  }
  return found;
}

// Whether the object's path ends with the given one, at the start of a name.
bool HasPath(const SceneObject& object, std::string_view path) {
  // For "/Menu/Title" the object must be named Title, and its parent is then matched against
  // "/Menu". The slash left at the end demands an object without a parent. An object Title does
  // not match "SubTitle", as no slash precedes the name.
  if (!path.ends_with(object.name)) return false;
  path.remove_suffix(object.name.size());
  if (path.empty()) return true;
  if (path.back() != '/') return false;
  path.remove_suffix(1);
  return path.empty() ? !object.parent() : object.parent() && HasPath(*object.parent(), path);
}

SceneLoad Request(const std::string& name, int framesToWait) {
  SceneState& state = Singleton<SceneState>();
  if (!state.builders.contains(name)) {
    LogError("There is no scene named {}", name);
    // Request 0 always counts as done, so a routine that awaits an unknown scene does not hang.
    return {};
  }
  state.pending = {name, framesToWait};
  return SceneLoad(++state.requested);
}

}  // namespace

SceneObject& NewObject(std::string name) { return Singleton<World>().sceneRoot().AddChild(std::move(name)); }

SceneObject& Instantiate(const Template& from, SceneObject* parent, const Builder& prepare) {
  if (!from) throw std::invalid_argument("cannot instantiate the missing template '" + from.name + "'");
  return World::Build(parent ? *parent : Singleton<World>().sceneRoot(), from.name, [&](SceneObject& object) {
    from.build(object);
    if (prepare) prepare(object);
  });
}

SceneObject& Instantiate(const Template& from, Vec3 position, Quat rotation, SceneObject* parent) {
  return Instantiate(from, parent, [&](SceneObject& object) {
    object.SetPosition(position);
    object.SetRotation(rotation);
  });
}

SceneObject* FindObject(std::string_view path) {
  return FindActive([path](SceneObject& object) { return HasPath(object, path); });
}

SceneObject* FindWithTag(std::string_view tag) {
  return FindActive([tag](SceneObject& object) { return object.tag == tag; });
}

std::vector<SceneObject*> RootObjects() {
  std::vector<SceneObject*> all = Singleton<World>().persistentRoot().children();
  for (SceneObject* object : Singleton<World>().sceneRoot().children()) all.push_back(object);
  return all;
}

int LayerNamed(std::string_view name) {
  auto& names = Singleton<LayerNames>().names;
  const auto layer = static_cast<std::size_t>(std::ranges::find(names, name) - names.begin());
  // Only a new name can get index 32, when all numbers are taken; known names still resolve.
  if (layer == sizeof(LayerMask) * 8) throw std::length_error("too many layers");
  if (layer == names.size()) names.emplace_back(name);
  return static_cast<int>(layer);
}

bool SceneLoad::IsDone() const { return Singleton<SceneState>().applied >= request_; }

void Scenes::Register(std::string name, Builder build) {
  Singleton<SceneState>().builders[std::move(name)] = std::move(build);
}

void Scenes::Load(const std::string& name) { Request(name, 0); }

SceneLoad Scenes::LoadAsync(const std::string& name) { return Request(name, 1); }

bool Scenes::isLoading() { return Singleton<SceneState>().applied != Singleton<SceneState>().requested; }

const std::string& Scenes::activeName() { return Singleton<SceneState>().activeName; }

void Scenes::ApplyPendingLoad() {
  SceneState& state = Singleton<SceneState>();
  // Load stores 0 and goes ahead on the first call; LoadAsync stores 1, so its first call only
  // counts down.
  if (!state.pending || state.pending->framesToWait-- > 0) return;
  const std::string name = std::exchange(state.pending, std::nullopt)->name;
  // Taken before the builder runs: if that requests another load, the new one stays pending and
  // isLoading stays true.
  const int request = state.requested;
  Singleton<World>().ReplaceScene([&](SceneObject& root) {
    state.activeName = name;
    state.builders.at(name)(root);
  });
  state.applied = request;
  Singleton<World>().Broadcast([&](Component& component) { component.OnSceneLoad(name); });
}

}  // namespace fk
