// The short text forms that envelopes hash. They are part of the wire format: both sides must build them alike,
// character for character.
#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "protocol/number_text.h"

namespace fk::protocol {

// One element of a text form. Texts stand as they are, a record gives its ToString(), and whatever is absent gives
// the empty text. There is no rule for doubles and enumerations: pass their PriceText, a float, a number or a name.
template <typename T>
std::string ElementText(const T& value) {
  if constexpr (std::same_as<T, bool>) {
    return value ? "True" : "False";
  } else if constexpr (std::integral<T>) {
    return std::to_string(value);
  } else if constexpr (std::same_as<T, float>) {
    return FloatText(value);
  } else if constexpr (std::convertible_to<const T&, std::string_view>) {
    return std::string(value);
  } else if constexpr (requires { *value; }) {
    return value ? ElementText(*value) : std::string();
  } else {
    return value.ToString();
  }
}

std::string JoinElements(std::initializer_list<std::string> elements, std::string_view separator);

// The form of a record: HashText(5, std::optional<int>(), 42.5f) is "5,,42.5".
template <typename... Elements>
std::string HashText(const Elements&... elements) {
  return JoinElements({ElementText(elements)...}, ",");
}

// The form of a pair, triple or quadruple: TupleText(7, true) is "(7, True)".
template <typename... Elements>
std::string TupleText(const Elements&... elements) {
  return '(' + JoinElements({ElementText(elements)...}, ", ") + ')';
}

// The form of a versioned list: "4,items[12]", or "4," when it carries no list.
std::string VersionedListText(int version, std::optional<std::size_t> itemCount);

// Fight types are hashed by name. A number that has no name stands for itself.
std::string FightTypeText(int fightType);

}  // namespace fk::protocol
