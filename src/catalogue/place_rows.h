// The text form of the catalogue. A line holds latitude, longitude, kind, English name, Lithuanian name and origin,
// with tabs between. Nothing is quoted or trimmed: names hold quotation marks and end in spaces.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exploration/place.h"

namespace fk {

struct PlaceRow {
  std::shared_ptr<POIPlace> place;
  // "given", "known" or "generated"; see docs/exploration.md.
  std::string origin;
};

// The text of places.tsv, compiled in.
extern const std::string_view kBuiltInPlaceRows;

// Throws std::runtime_error, quoting the line, for one that is malformed.
std::vector<PlaceRow> ReadPlaceRows(std::string_view text);
std::string WritePlaceRows(const std::vector<PlaceRow>& rows);

}  // namespace fk
