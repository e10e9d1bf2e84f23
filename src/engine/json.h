// Maps values to and from JSON by member name: ToJson(value), FromJson<T>(text).
//
// A record lists its members once, for both directions, in one of two ways. A plain struct is described:
//
//   struct Price { int coins = 0; std::optional<std::string> note; };
//   BOOST_DESCRIBE_STRUCT(Price, (), (coins, note))
//
// A class with accessors, renamed members or many users declares `void MapJson(JsonMapper& json);` (virtual in a
// hierarchy; its header needs only engine/json_fwd.h) and defines it in its .cpp:
//
//   void Pet::MapJson(JsonMapper& json) {
//     Animal::MapJson(json);
//     JSON_MEMBERS(json, age, tricks);
//     json.Member("nickname", name_);
//     json.Property("weight", *this, &Pet::weight, &Pet::SetWeight);
//   }
//
// Members may be booleans, integers, enums, floats, strings, DateTime, Json, records, std::optional, std::shared_ptr,
// std::vector, and maps keyed by a string, integer or enum. For anything else, specialise JsonFormat.
//
// Writing leaves absent members out. Reading ignores unknown members and leaves missing ones as they are; a null makes
// an optional or pointer absent and a string, list or map empty. Whatever else does not fit throws JsonError.
#pragma once

#include <concepts>
#include <limits>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

#include "engine/json_reader.h"
#include "engine/json_writer.h"

namespace fk {

struct DateTime;

// How one type is written and read: `static void Write(JsonWriter&, const T&)` and `static void Read(const Json&, T&)`.
template <class T>
struct JsonFormat;

template <class T>
void WriteJson(JsonWriter& writer, const T& value) {
  JsonFormat<T>::Write(writer, value);
}

// Reads into an existing value. After an error it may be changed in part.
template <class T>
void ReadJson(const Json& json, T& value) {
  JsonFormat<T>::Read(json, value);
}

template <class T>
std::string ToJson(const T& value) {
  JsonWriter writer;
  WriteJson(writer, value);
  return writer.TakeText();
}

template <class T>
void FromJson(std::string_view text, T& value) {
  ReadJson(*json_reader::Parse(text), value);
}

template <class T>
T FromJson(std::string_view text) {
  T value{};
  FromJson(text, value);
  return value;
}

// Maps members under their own names.
#define JSON_MEMBERS(json, ...) (json).Members(#__VA_ARGS__, __VA_ARGS__)

// One pass over a record's members, either writing them into an open object or reading them from a parsed one.
class JsonMapper {
 public:
  explicit JsonMapper(JsonWriter& writer) : writer_(&writer) {}
  explicit JsonMapper(const Json& object) : object_(&object) { json_reader::RequireObject(object); }

  bool reading() const { return object_ != nullptr; }

  template <class T>
  void Member(std::string_view name, T& value) {
    WriteOnly(name, value);
    ReadOnly(name, value);
  }

  // A member behind accessors. Writing calls only `get`; reading calls only `set`, and only if the member is there.
  template <class Get, class Set>
  void Property(std::string_view name, Get get, Set set) {
    if (!reading()) return WriteOnly(name, get());
    std::remove_cvref_t<decltype(get())> value{};
    if (ReadOnly(name, value)) set(std::move(value));
  }

  template <class Record, class Get, class Set>
  void Property(std::string_view name, Record& record, Get get, Set set) {
    Property(name, [&] { return (record.*get)(); }, [&](auto value) { (record.*set)(std::move(value)); });
  }

  // A DateTime counts as UTC and is written with "Z". This one holds local time, and is written with its offset.
  void LocalTimeMember(std::string_view name, DateTime& local);

  // A member that readers ignore.
  template <class T>
  void WriteOnly(std::string_view name, const T& value) {
    if (reading()) return;
    if constexpr (requires { JsonFormat<T>::IsAbsent(value); }) {
      if (JsonFormat<T>::IsAbsent(value)) return;
    }
    writer_->Key(name);
    WriteJson(*writer_, value);
  }

  // A member that is accepted but never written. True when it was read.
  template <class T>
  bool ReadOnly(std::string_view name, T& value) {
    const Json* member = reading() ? json_reader::FindMember(*object_, name, cursor_) : nullptr;
    if (!member) return false;
    try {
      ReadJson(*member, value);
    } catch (const JsonError& error) {
      RethrowWithin(name, error);
    }
    return true;
  }

  // For JSON_MEMBERS: `names` is the comma-separated list.
  template <class... T>
  void Members(std::string_view names, T&... values) {
    (Member(TakeName(names), values), ...);
  }

 private:
  static std::string_view TakeName(std::string_view& names);
  [[noreturn]] static void RethrowWithin(std::string_view name, const JsonError& error);

  JsonWriter* writer_ = nullptr;
  const Json* object_ = nullptr;
  size_t cursor_ = 0;
};

}  // namespace fk

#include "engine/json_formats.h"
