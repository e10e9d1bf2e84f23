// The generic payloads. Their MapJson is a template so that only those who use it need engine/json.h.
#pragma once

#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "protocol/hash_text.h"

namespace fk {

template <class T>
struct ListWithVersion {
  std::string ToString() const {
    return protocol::VersionedListText(version, items ? std::optional(items->size()) : std::nullopt);
  }
  void MapJson(auto& json) {
    json.Member("version", version);
    json.Member("items", items);
  }

  int version = 0;
  // No list and an empty one hash differently.
  std::optional<std::vector<T>> items{};
};

template <class T>
struct ListWithToString : std::vector<T> {
  using std::vector<T>::vector;

  std::string ToString() const {
    std::string text;
    for (const T& item : *this) text += '(' + protocol::ElementText(item) + ')';
    return '[' + text + ']';
  }
};

// A pair, triple or quadruple, whose members are "Item1", "Item2" and so on.
template <class... T>
struct Tuple {
  Tuple() = default;
  Tuple(T... values) : items(std::move(values)...) {}

  std::string ToString() const {
    return std::apply([](const auto&... item) { return protocol::TupleText(item...); }, items);
  }
  void MapJson(auto& json) {
    int number = 0;
    std::apply([&](auto&... item) { (json.Member("Item" + std::to_string(++number), item), ...); }, items);
  }

  std::tuple<T...> items;
};

}  // namespace fk
