// Small helpers that belong to no one part of the game.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "engine/delegate.h"
#include "engine/json_fwd.h"
#include "engine/routine.h"

namespace fk {

class SceneObject;

namespace qrvHelpers {

// "/Root/Child"; empty for no object.
std::string GetPath(const SceneObject* sceneObject);

// A new component with the settings of `toAdd`, whose class says what they are by having a CopyTo.
template <class T>
T& AddComponentWithValues(SceneObject& target, const T& toAdd) {
  return toAdd.CopyTo(target);
}

}  // namespace qrvHelpers

namespace RoutineUtils {

// Runs `steps`, and tells `done` of the exception that ended it, or of none.
Routine RunThrowingIterator(Routine steps, Delegate<void(std::exception_ptr)> done);

}  // namespace RoutineUtils

namespace qrvPlugin::qrvDebug {

// Logs "12.34: text", with the seconds since start-up, and the path of the object that it concerns.
void Log(std::string_view logStr, const SceneObject* context = nullptr);

}  // namespace qrvPlugin::qrvDebug

// Null for a text that does not parse, or holds a value of another kind.
namespace qrvPlugin::JsonCollectionsExt {

std::shared_ptr<const Json> HashtableFromJson(std::string_view json);
std::shared_ptr<const Json> ArrayListFromJson(std::string_view json);

}  // namespace qrvPlugin::JsonCollectionsExt
}  // namespace fk
