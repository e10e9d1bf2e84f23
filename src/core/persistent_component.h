#pragma once

#include <optional>
#include <string>

#include "engine/scene.h"
#include "engine/singleton.h"

namespace fk {

namespace detail {
template <class T>
struct PersistentSlot {
  std::optional<Ref<T>> component;
};
}  // namespace detail

// The one T, on the root object of that name, which survives scene loads. Whichever of the two is missing is made on
// first use. It is never made twice: asking after the shutdown has removed it throws.
template <class T>
T& PersistentComponent(const char* objectName) {
  std::optional<Ref<T>>& component = Singleton<detail::PersistentSlot<T>>().component;
  if (!component) {
    SceneObject* const found = FindObject(std::string("/") + objectName);
    SceneObject& object = found ? *found : NewObject(objectName);
    component = object.GetOrAdd<T>();
    object.KeepAcrossScenes();
  }
  return **component;
}

}  // namespace fk
