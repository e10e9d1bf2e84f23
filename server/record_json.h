// JSON for the backend's records, by the member lists of Boost.Describe. Reading is strict: every member that is not
// a std::optional must be there, with the right JSON type and within range. Unknown members are ignored.
#pragma once

#include <charconv>
#include <concepts>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>
#include <nlohmann/json.hpp>

#include "protocol/ticks.h"

namespace fk::server {

using Json = nlohmann::json;
using protocol::Ticks;

// JSON that does not fit its record. The text names the member, and never quotes a value.
struct ShapeError : std::runtime_error {
  using runtime_error::runtime_error;
};

// A time that travels as ISO 8601 text.
struct IsoTime {
  Ticks ticks = 0;
  bool operator==(const IsoTime&) const = default;
};

namespace detail {

template <typename T, template <typename...> class Template>
inline constexpr bool kIs = false;
template <template <typename...> class Template, typename... Arguments>
inline constexpr bool kIs<Template<Arguments...>, Template> = true;

// Calls visit once for each public member, inherited ones included, with a descriptor that holds
// its name and pointer. FromJson and ToJson both walk this list, so a member left out of the
// description is neither read nor written.
template <typename T, typename Visit>
void ForEachMember(Visit visit) {
  using namespace boost::describe;
  boost::mp11::mp_for_each<describe_members<T, mod_public | mod_inherited>>(visit);
}

inline void Expect(bool fits, const char* what) {
  if (!fits) throw ShapeError(std::string("expected ") + what);
}

// JSON object keys are text, so a map with integer keys parses them here. A key too large for its
// type is refused: 300 does not fit std::uint8_t.
template <typename Key>
Key KeyFromText(const std::string& text) {
  if constexpr (std::integral<Key>) {
    Key key{};
    Expect(std::from_chars(text.data(), text.data() + text.size(), key).ec == std::errc(), "integer keys");
    return key;
  } else {
    return text;
  }
}

}  // namespace detail

// ReadMember and FromJson call each other, so this one is declared first.
template <typename T>
T FromJson(const Json& json);

// An absent std::optional becomes empty; anything else absent throws. Each level puts its own name
// before the error as it passes, so the text ends up as a path, such as players: entry 2: name:
// missing.
template <typename T>
T ReadMember(const Json& object, const char* name) {
  detail::Expect(object.is_object(), "an object");
  try {
    const auto found = object.find(name);
    if (found != object.end()) return FromJson<T>(*found);
    if constexpr (detail::kIs<T, std::optional>) return std::nullopt;
    throw ShapeError("missing");
  } catch (const ShapeError& error) {
    throw ShapeError(std::string(name) + ": " + error.what());
  }
}

template <typename T>
T FromJson(const Json& json) {
  using detail::Expect;
  if constexpr (std::same_as<T, Json>) {
    return json;
  } else if constexpr (std::same_as<T, bool>) {
    // This branch comes before the integers because std::integral holds for bool too.
    Expect(json.is_boolean(), "true or false");
    return json.get<bool>();
  } else if constexpr (std::integral<T>) {
    Expect(json.is_number_integer(), "an integer");
    // The parser stores non-negative integers as unsigned, so a value is compared in the
    // signedness it is held in. Read as std::int64_t, 18446744073709551615 would become -1 and
    // pass for a signed T.
    Expect(json.is_number_unsigned() ? std::in_range<T>(json.get<std::uint64_t>())
                                     : std::in_range<T>(json.get<std::int64_t>()),
           "an integer within range");
    return json.get<T>();
  } else if constexpr (std::floating_point<T>) {
    Expect(json.is_number(), "a number");
    return json.get<T>();
  } else if constexpr (std::same_as<T, std::string>) {
    Expect(json.is_string(), "a text");
    return json.get<std::string>();
  } else if constexpr (std::same_as<T, IsoTime>) {
    const auto ticks = protocol::ParseIsoTime(FromJson<std::string>(json));
    Expect(ticks.has_value(), "an ISO 8601 time");
    return {*ticks};
  } else if constexpr (detail::kIs<T, std::optional>) {
    // An explicit null reads the same as an absent member.
    return json.is_null() ? T() : T(std::in_place, FromJson<typename T::value_type>(json));
  } else if constexpr (detail::kIs<T, std::vector>) {
    Expect(json.is_array(), "an array");
    T list;
    try {
      for (const Json& element : json) list.push_back(FromJson<typename T::value_type>(element));
    } catch (const ShapeError& error) {
      // The failed element was not added, so the list's size is its index, counted from 0.
      throw ShapeError("entry " + std::to_string(list.size()) + ": " + error.what());
    }
    return list;
  } else if constexpr (detail::kIs<T, std::map>) {
    Expect(json.is_object(), "an object");
    T map;
    for (const auto& [key, value] : json.items()) {
      // Two keys may parse to one, as 1 and 01 do; emplace keeps the one met first.
      map.emplace(detail::KeyFromText<typename T::key_type>(key), FromJson<typename T::mapped_type>(value));
    }
    return map;
  } else {
    // What is left is a described record. It is default-constructed, then filled in the order of
    // the description, so the first member that fails is the one reported.
    T record;
    detail::ForEachMember<T>([&](auto member) {
      auto& field = record.*member.pointer;
      field = ReadMember<std::remove_reference_t<decltype(field)>>(json, member.name);
    });
    return record;
  }
}

// Absent members are left out.
template <typename T>
Json ToJson(const T& value) {
  if constexpr (std::same_as<T, IsoTime>) {
    return protocol::IsoTimeText(value.ticks);
  } else if constexpr (detail::kIs<T, std::optional>) {
    // An empty std::optional becomes null: the record branch below drops it, while an array or a
    // map keeps it in its place.
    return value ? ToJson(*value) : Json();
  } else if constexpr (detail::kIs<T, std::vector>) {
    Json array = Json::array();
    for (const auto& element : value) array.push_back(ToJson(element));
    return array;
  } else if constexpr (detail::kIs<T, std::map>) {
    Json object = Json::object();
    // std::to_string limits the keys to numbers, though FromJson takes text keys too.
    for (const auto& [key, element] : value) object[std::to_string(key)] = ToJson(element);
    return object;
  } else if constexpr (boost::describe::has_describe_members<T>::value) {
    Json object = Json::object();
    detail::ForEachMember<T>([&](auto member) {
      if (Json field = ToJson(value.*member.pointer); !field.is_null()) object[member.name] = std::move(field);
    });
    return object;
  } else {
    return value;
  }
}

}  // namespace fk::server
