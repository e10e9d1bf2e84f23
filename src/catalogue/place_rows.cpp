/*
 * Turns catalogue text into places and back. Reading splits the text into lines and the lines into
 * fields, and the first malformed line ends it with an exception, so no partial catalogue is
 * returned. Writing puts out the same six columns.
 */
#include "catalogue/place_rows.h"

#include <stdexcept>

#include <fmt/format.h>

#include "engine/text.h"

namespace fk {
namespace {

// The order is that of the columns in the text. WritePlaceRows does not use these names, so its
// format must be changed along with them.
enum Column { kLatitude, kLongitude, kKind, kEnglishName, kLithuanianName, kOrigin, kColumnCount };

PlaceRow ReadRow(const std::string& line) {
  const auto malformed = [&] { return std::runtime_error("malformed place: " + line); };
  const std::vector<std::string> fields = Split(line, '\t');
  if (fields.size() != kColumnCount) throw malformed();
  const std::optional<double> lat = ParseNumber<double>(fields[kLatitude]);
  const std::optional<double> lon = ParseNumber<double>(fields[kLongitude]);
  const std::optional<POIType> kind = POITypeNamed(fields[kKind]);
  if (!lat || !lon || !kind) throw malformed();

  // The constructor takes the longitude first, the text the latitude.
  const auto place = std::make_shared<POIPlace>(*lon, *lat);
  place->type = *kind;
  place->descriptionEn = fields[kEnglishName];
  place->descriptionLt = fields[kLithuanianName];
  // Not a column of its own: it is worked out again at each reading.
  place->description = place->descriptionEn.empty() ? place->descriptionLt : place->descriptionEn;
  return {place, fields[kOrigin]};
}

}  // namespace

std::vector<PlaceRow> ReadPlaceRows(std::string_view text) {
  std::vector<PlaceRow> rows;
  for (const std::string& line : Split(text, '\n')) {
    if (!line.empty()) rows.push_back(ReadRow(line));
  }
  return rows;
}

std::string WritePlaceRows(const std::vector<PlaceRow>& rows) {
  std::string text;
  for (const auto& [place, origin] : rows) {
    text += fmt::format("{}\t{}\t{}\t{}\t{}\t{}\n", place->lat, place->lon, POITypeName(place->type),
                        place->descriptionEn, place->descriptionLt, origin);
  }
  return text;
}

}  // namespace fk
