// Parsing, and checked access to the values of a document. Every function throws JsonError for what it cannot accept.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <string_view>

#include "engine/json_fwd.h"

namespace fk {

// Text that is not JSON, or JSON of the wrong shape. The message never quotes the text, so it is safe to log.
class JsonError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

constexpr size_t kMaxJsonDepth = 64;

Json ParseJson(std::string_view text);

namespace json_reader {

// As ParseJson, for code that only passes the document on: it spares the compiler the document's class.
std::shared_ptr<const Json> Parse(std::string_view text);

bool IsNull(const Json& json);
bool AsBool(const Json& json);
std::int64_t AsInteger(const Json& json, std::int64_t min, std::int64_t max);
float AsFloat(const Json& json);
double AsDouble(const Json& json);
const std::string& AsString(const Json& json);
// An object key that holds a decimal integer.
std::int64_t KeyAsInteger(std::string_view key, std::int64_t min, std::int64_t max);

void ForEachElement(const Json& array, const std::function<void(const Json&)>& visit);
void ForEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& visit);
void RequireObject(const Json& json);
// The search starts at `cursor` and leaves it after the member found, so members asked for in their order cost one
// comparison each. Null when the object has no such member.
const Json* FindMember(const Json& object, std::string_view name, size_t& cursor);

void Copy(const Json& from, Json& to);

}  // namespace json_reader
}  // namespace fk
