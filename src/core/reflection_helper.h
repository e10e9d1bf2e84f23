#pragma once

#include <functional>
#include <string_view>
#include <type_traits>

#include <boost/describe.hpp>
#include <boost/mp11.hpp>

namespace fk::ReflectionHelper {

inline constexpr int kInstance = 4;
inline constexpr int kStatic = 8;
inline constexpr int kPublic = 16;

// The public method of that name among those that T describes; empty when none of the selected kind fits the
// signature. An instance method takes the object as its first argument.
template <class T, class Signature>
std::function<Signature> GetMethod(std::string_view methodName, int flags) {
  using namespace boost::describe;
  std::function<Signature> found;
  const auto consider = [&](auto method) {
    if constexpr (std::is_constructible_v<std::function<Signature>, decltype(method.pointer)>) {
      if (method.name == methodName) found = method.pointer;
    }
  };
  if (!(flags & kPublic)) return found;
  if (flags & kInstance) boost::mp11::mp_for_each<describe_members<T, mod_public | mod_function>>(consider);
  if (flags & kStatic) boost::mp11::mp_for_each<describe_members<T, mod_public | mod_function | mod_static>>(consider);
  return found;
}

}  // namespace fk::ReflectionHelper
