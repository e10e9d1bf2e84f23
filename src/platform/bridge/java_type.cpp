/*
 * Finds the member that a call through the bridge means, and runs it. Invoke walks the members in
 * the order in which they were defined and takes the first whose form, name and parameters agree,
 * with Fits judging each argument. TypeNameOf gives the names for that comparison and for the
 * error text.
 */
#include "platform/bridge/java_type.h"

#include <algorithm>

#include <fmt/format.h>
#include <fmt/ranges.h>

namespace fk {
namespace {

// In the order of JavaValue and of JavaForm.
constexpr const char* kTypeNames[] = {"void", "boolean", "int", "long", "float", "String", "String[]", "Object"};
constexpr const char* kFormNames[] = {"constructor", "method",       "static method",
                                      "field",       "static field", "writable static field"};

bool IsPrimitive(std::string_view type) {
  return type == "boolean" || type == "int" || type == "long" || type == "float";
}

}  // namespace

std::string JavaType::TypeNameOf(const JavaValue& value) {
  const JavaObject* object = std::get_if<JavaObject>(&value);
  return object && *object ? object->type().name() : kTypeNames[value.index()];
}

// Nothing is converted: an int does not fit a long. Null fits a String, a String[] or an object of
// any class, but no primitive.
bool JavaType::Fits(const std::string& parameter, const JavaValue& argument) {
  const JavaObject* object = std::get_if<JavaObject>(&argument);
  if (object && !*object) return !IsPrimitive(parameter);
  const std::string type = TypeNameOf(argument);
  return parameter == type || (parameter == "Object" && object);
}

JavaValue JavaType::Invoke(const JavaObject& self, Form form, std::string_view name,
                           std::span<const JavaValue> args) const {
  for (const Member& member : members_) {
    if (member.form != form || member.name != name || !std::ranges::equal(member.parameters, args, Fits)) continue;
    if (!member.takesThis) return member.call(args);
    // The called object goes in front because the lambda takes it as its first parameter; with
    // args alone, each value would be read one place off.
    std::vector<JavaValue> values{self};
    values.insert(values.end(), args.begin(), args.end());
    return member.call(values);
  }
  std::vector<std::string> types;
  for (const JavaValue& argument : args) types.push_back(TypeNameOf(argument));
  throw JavaError(
      fmt::format("{} has no {} {}({})", name_, kFormNames[static_cast<int>(form)], name, fmt::join(types, ", ")));
}

}  // namespace fk
