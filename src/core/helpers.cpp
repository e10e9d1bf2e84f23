/*
 * Turns objects into paths, writes log lines, catches what ends a routine, and parses JSON of one
 * expected kind. Log builds on GetPath, and both JSON functions on ParseAs.
 */
#include "core/helpers.h"

#include <nlohmann/json.hpp>

#include "engine/clock.h"
#include "engine/json_reader.h"
#include "engine/log.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

std::shared_ptr<const Json> ParseAs(Json::value_t kind, std::string_view text) {
  try {
    const std::shared_ptr<const Json> json = json_reader::Parse(text);
    return json->type() == kind ? json : nullptr;
  } catch (const JsonError&) {
    return nullptr;
  }
}

}  // namespace

std::string qrvHelpers::GetPath(const SceneObject* sceneObject) {
  // Recursion ends above the root, where the null parent gives "": for Child under Root that is ""
  // + "/Root" + "/Child".
  return sceneObject ? GetPath(sceneObject->parent()) + '/' + sceneObject->name : "";
}

Routine RoutineUtils::RunThrowingIterator(Routine steps, Delegate<void(std::exception_ptr)> done) {
  std::exception_ptr error;
  try {
    co_await steps;
  } catch (...) {
    error = std::current_exception();
  }
  // Called outside the try block, so an exception from `done` itself is not caught here and `done`
  // never runs twice.
  done(error);
}

namespace qrvPlugin {

void qrvDebug::Log(std::string_view logStr, const SceneObject* context) {
  LogInfo("{:.2f}: {}{}", Time::real(), logStr, context ? " (" + qrvHelpers::GetPath(context) + ')' : "");
}

std::shared_ptr<const Json> JsonCollectionsExt::HashtableFromJson(std::string_view json) {
  return ParseAs(Json::value_t::object, json);
}

std::shared_ptr<const Json> JsonCollectionsExt::ArrayListFromJson(std::string_view json) {
  return ParseAs(Json::value_t::array, json);
}

}  // namespace qrvPlugin
}  // namespace fk
