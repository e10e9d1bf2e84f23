#pragma once

#include <optional>
#include <string_view>

namespace fk {

// A place on the earth, in degrees.
struct GeoPoint {
  double latitude = 0;
  double longitude = 0;

  // "54.6845,25.2872". None for anything else, and for a place that is not on the earth.
  static std::optional<GeoPoint> Parse(std::string_view text);

  bool isOnEarth() const;

  // Both along a great circle. The bearing is in degrees clockwise from north.
  GeoPoint Moved(double metres, double bearing) const;
  double MetresTo(GeoPoint other) const;

  bool operator==(const GeoPoint&) const = default;
};

}  // namespace fk
