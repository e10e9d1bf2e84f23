// Making and finding objects, and loading scenes.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/scene_object.h"
#include "engine/template.h"

namespace fk {

// An empty, active object at the top of the loaded scene.
SceneObject& NewObject(std::string name);

// Builds the template whole, under the parent or at the top of the scene, and only then runs its OnCreate calls, which
// are over when this returns. `prepare` runs in between, to set what OnCreate will read. An empty template throws.
SceneObject& Instantiate(const Template& from, SceneObject* parent = nullptr, const Builder& prepare = {});
// The same at a pose in the world, in place of the template's own.
SceneObject& Instantiate(const Template& from, Vec3 position, Quat rotation = {}, SceneObject* parent = nullptr);

// Searches among active objects. A path that starts with "/" starts at the top; any other may start anywhere.
SceneObject* FindObject(std::string_view path);
SceneObject* FindWithTag(std::string_view tag);
// The topmost objects, active or not: first those that survive loads, then the scene's.
std::vector<SceneObject*> RootObjects();

template <class T>
T* FindComponent(Inactive inactive = Inactive::Skip) {
  for (SceneObject* root : RootObjects()) {
    if (T* found = root->GetInChildren<T>(inactive)) return found;
  }
  return nullptr;
}

template <class T>
std::vector<T*> FindComponents(Inactive inactive = Inactive::Skip) {
  std::vector<T*> all;
  for (SceneObject* root : RootObjects()) {
    for (T* found : root->GetAllInChildren<T>(inactive)) all.push_back(found);
  }
  return all;
}

// Layers, for cameras and ray casts. A name gets its number on first use; "Default" is 0, and there are 32.
using LayerMask = std::uint32_t;
inline constexpr LayerMask kAllLayers = ~LayerMask{0};
int LayerNamed(std::string_view name);
inline LayerMask MaskOf(int layer) { return LayerMask{1} << layer; }
inline LayerMask MaskOf(std::string_view layerName) { return MaskOf(LayerNamed(layerName)); }

// A requested load, which a routine can await.
class SceneLoad {
 public:
  SceneLoad() = default;
  explicit SceneLoad(int request) : request_(request) {}

  bool IsDone() const;

 private:
  int request_ = 0;
};

// A load happens between two frames: the old objects are removed, the new ones are built and created, and OnSceneLoad
// runs. A request replaces one that is still pending, and both are done when it is.
namespace Scenes {

// The builder adds the scene's topmost objects as children of the object that it is given.
void Register(std::string name, Builder build);

// Before the next frame.
void Load(const std::string& name);
// One frame later than Load, so that a loading screen gets drawn.
SceneLoad LoadAsync(const std::string& name);
// From a request until just before OnSceneLoad.
bool isLoading();
const std::string& activeName();

// For the frame loop.
void ApplyPendingLoad();

}  // namespace Scenes

}  // namespace fk
