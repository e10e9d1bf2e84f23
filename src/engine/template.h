#pragma once

#include <functional>
#include <string>

namespace fk {

class SceneObject;

// Fills an empty object with children and components. No OnCreate runs until it has returned.
using Builder = std::function<void(SceneObject&)>;

// The recipe of an object that is made more than once or on demand. See Instantiate.
struct Template {
  // Every object made from it gets this name.
  std::string name;
  Builder build;

  explicit operator bool() const { return bool(build); }
};

}  // namespace fk
