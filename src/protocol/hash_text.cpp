/*
 * Joins texts that are already made: HashText and TupleText turn their arguments into text and end
 * in JoinElements, which escapes nothing.
 */
#include "protocol/hash_text.h"

#include <array>

#include <fmt/format.h>

namespace fk::protocol {

std::string JoinElements(std::initializer_list<std::string> elements, std::string_view separator) {
  return fmt::to_string(fmt::join(elements, separator));
}

// An empty list still writes "items[0]".
std::string VersionedListText(int version, std::optional<std::size_t> itemCount) {
  return itemCount ? fmt::format("{},items[{}]", version, *itemCount) : fmt::format("{},", version);
}

// Names count from 1: 2 gives "GPSPOISpot", 4 gives "4".
std::string FightTypeText(int fightType) {
  constexpr std::array kNames{"GPSRandomSpot", "GPSPOISpot", "RandomPlayer"};
  return fightType >= 1 && fightType <= std::ssize(kNames) ? kNames[fightType - 1] : std::to_string(fightType);
}

}  // namespace fk::protocol
