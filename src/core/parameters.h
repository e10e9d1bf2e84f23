#pragma once

#include <any>
#include <map>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>

namespace fk {

// One member of a parameter record. Text is always held as std::string.
struct Parameter {
  template <class T>
  Parameter(T member) : value(std::move(member)) {}
  Parameter(const char* text) : value(std::string(text)) {}

  std::any value;
};

// Named values for a receiver whose class the caller does not know: Parameters{{"title", "Hello"}, {"count", 3}}.
using Parameters = std::map<std::string, Parameter, std::less<>>;

namespace qrvPlugin::Helpers {

// A missing member gives T's default. One of another type is the caller's fault, and throws.
template <class T>
T GetParameter(const Parameters& parameters, std::string_view propertyName) {
  const auto member = parameters.find(propertyName);
  if (member == parameters.end()) return T{};
  if (const T* value = std::any_cast<T>(&member->second.value)) return *value;
  if constexpr (requires { requires std::same_as<T, std::optional<typename T::value_type>>; }) {
    if (const auto* value = std::any_cast<typename T::value_type>(&member->second.value)) return *value;
  }
  throw std::invalid_argument("the parameter " + member->first + " has another type");
}

}  // namespace qrvPlugin::Helpers
}  // namespace fk
