/*
 * Turns text into a Json document and gives checked access to the values in it. Parsing drives the
 * library's event parser with DocumentBuilder, which stacks up finished values and folds them into
 * a container whenever one closes. The accessors then test the type, and for integers the range,
 * before they hand a value out, and throw JsonError when it does not fit.
 */
#include "engine/json_reader.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace fk {
namespace {

// Builds the document in place of the library's own builder, which has no depth limit, takes quadratic time over the
// members of an ordered object, and quotes the text in its errors.
class DocumentBuilder final : public Json::json_sax_t {
 public:
  // Call it once, after a parse that succeeded: by then every container has closed and the root is
  // the one value left.
  Json TakeDocument() { return std::move(values_.back()); }

  bool null() override { return Push(nullptr); }
  bool boolean(bool value) override { return Push(value); }
  bool number_integer(std::int64_t value) override { return Push(value); }
  bool number_unsigned(std::uint64_t value) override { return Push(value); }
  bool number_float(double value, const std::string&) override { return Push(value); }
  bool string(std::string& value) override { return Push(value); }
  bool binary(Json::binary_t&) override { return false; }

  bool start_object(size_t) override { return Open(); }
  bool key(std::string& name) override {
    keys_.push_back(name);
    return true;
  }
  bool end_object() override {
    // Inner containers have already folded into one value each, so the values since the start of
    // this object match its keys one to one. For {"a":{"b":1}} the inner close finds the keys a
    // and b and a count of 1, so it takes from index 1, which is b, and leaves a for the outer
    // object.
    const size_t count = values_.size() - starts_.back();
    const size_t firstKey = keys_.size() - count;
    Json::object_t members;
    members.reserve(count);
    for (size_t i = 0; i < count; ++i) {
      // Appends without looking for an equal name, which keeps this linear; repeated names all
      // stay in the document.
      members.emplace_back(std::move(keys_[firstKey + i]), std::move(values_[starts_.back() + i]));
    }
    keys_.resize(firstKey);
    return Close(std::move(members));
  }

  bool start_array(size_t) override { return Open(); }
  bool end_array() override {
    return Close(Json::array_t(std::make_move_iterator(values_.begin() + static_cast<ptrdiff_t>(starts_.back())),
                               std::make_move_iterator(values_.end())));
  }

  bool parse_error(size_t position, const std::string&, const Json::exception&) override {
    // Throwing ends the parse at once, so ParseJson need not look at the result of sax_parse.
    throw JsonError(fmt::format("the text is not JSON at byte {}", position));
  }

 private:
  bool Push(Json value) {
    values_.push_back(std::move(value));
    return true;
  }
  bool Open() {
    // Tested before the push, so 64 containers may be open at once and the 65th is refused.
    if (starts_.size() == kMaxJsonDepth) throw JsonError("the JSON is nested too deeply");
    starts_.push_back(values_.size());
    return true;
  }
  bool Close(Json container) {
    // The children were moved into the container before this call. Their emptied slots must go
    // before Push, so that the container takes their place as a single value of its parent.
    values_.resize(starts_.back());
    starts_.pop_back();
    return Push(std::move(container));
  }

  // Finished values whose parent is still open, innermost last.
  std::vector<Json> values_;
  // The names read so far in all open objects. A key is pushed before its value, and end_object
  // removes those of its own object.
  std::vector<std::string> keys_;
  std::vector<size_t> starts_;  // Where in values_ each open container begins.
};

// Names the type that was found and not its value, as in "expected a string, found number".
[[noreturn]] void FailExpecting(std::string_view expected, const Json& found) {
  throw JsonError(fmt::format("expected {}, found {}", expected, found.type_name()));
}

[[noreturn]] void FailRange() { throw JsonError("the number is out of range"); }

const Json::object_t& MembersOf(const Json& object) {
  json_reader::RequireObject(object);
  return object.get_ref<const Json::object_t&>();
}

}  // namespace

Json ParseJson(std::string_view text) {
  DocumentBuilder builder;
  Json::sax_parse(text, &builder);
  return builder.TakeDocument();
}

namespace json_reader {

std::shared_ptr<const Json> Parse(std::string_view text) { return std::make_shared<Json>(ParseJson(text)); }

bool IsNull(const Json& json) { return json.is_null(); }

bool AsBool(const Json& json) {
  if (!json.is_boolean()) FailExpecting("a boolean", json);
  return json.get<bool>();
}

std::int64_t AsInteger(const Json& json, std::int64_t min, std::int64_t max) {
  // Up to 2 to the power of 53 a double holds every whole number exactly; beyond that, the number
  // in the text may already have been rounded.
  constexpr double kLargestExactInteger = 0x1p53;
  if (!json.is_number()) FailExpecting("an integer", json);
  if (json.is_number_float()) {
    const double real = json.get<double>();
    // Numbers written with a point or exponent are accepted when whole, so 3.0 and 1e3 pass and
    // 2.5 does not.
    if (real != std::trunc(real)) throw JsonError("expected an integer, found a fraction");
    if (std::abs(real) > kLargestExactInteger) FailRange();
  } else if (json.is_number_unsigned() && !std::in_range<std::int64_t>(json.get<std::uint64_t>())) {
    FailRange();
  }
  const auto value = json.get<std::int64_t>();
  if (value < min || value > max) FailRange();
  return value;
}

float AsFloat(const Json& json) {
  const double value = AsDouble(json);
  const auto narrowed = static_cast<float>(value);
  // 1e39 is finite as a double but infinite as a float, so it is refused. The string "Infinity" is
  // infinite before narrowing and passes.
  if (std::isinf(narrowed) && !std::isinf(value)) FailRange();
  return narrowed;
}

double AsDouble(const Json& json) {
  if (json.is_number()) return json.get<double>();
  // These three strings are what JsonWriter writes for numbers that are not finite. A value of
  // another type compares unequal and ends in the error below.
  if (json == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (json == "Infinity") return std::numeric_limits<double>::infinity();
  if (json == "-Infinity") return -std::numeric_limits<double>::infinity();
  FailExpecting("a number", json);
}

const std::string& AsString(const Json& json) {
  if (!json.is_string()) FailExpecting("a string", json);
  return json.get_ref<const std::string&>();
}

std::int64_t KeyAsInteger(std::string_view key, std::int64_t min, std::int64_t max) {
  std::int64_t value = 0;
  const char* const end = key.data() + key.size();
  const auto parsed = std::from_chars(key.data(), end, value);
  // The whole key must be consumed: "12x" stops early, while "", "+5" and " 5" do not parse at
  // all. A number too large for 64 bits also ends here.
  if (parsed.ec != std::errc() || parsed.ptr != end) throw JsonError("expected an integer as the key");
  if (value < min || value > max) FailRange();
  return value;
}

void ForEachElement(const Json& array, const std::function<void(const Json&)>& visit) {
  if (!array.is_array()) FailExpecting("an array", array);
  for (const Json& element : array.get_ref<const Json::array_t&>()) visit(element);
}

void ForEachMember(const Json& object, const std::function<void(const std::string&, const Json&)>& visit) {
  for (const auto& [name, value] : MembersOf(object)) visit(name, value);
}

void RequireObject(const Json& json) {
  if (!json.is_object()) FailExpecting("an object", json);
}

const Json* FindMember(const Json& object, std::string_view name, size_t& cursor) {
  const Json::object_t& members = MembersOf(object);
  for (size_t step = 0; step < members.size(); ++step) {
    // Wraps round, so members that come in another order are still found, at the cost of more
    // comparisons. A cursor left at the end goes back to 0, and an empty object never reaches the
    // division.
    const size_t index = (cursor + step) % members.size();
    if (const auto& [key, value] = members.data()[index]; key == name) {
      cursor = index + 1;
      return &value;
    }
  }
  return nullptr;
}

void Copy(const Json& from, Json& to) { to = from; }

}  // namespace json_reader
}  // namespace fk
