/*
 * Reads, checks and moves places on the earth, taken as a sphere. Parse lets through just what
 * isOnEarth accepts, while Moved and MetresTo turn degrees into radians, work on the sphere and
 * turn back where needed.
 */
#include "platform/geo_point.h"

#include <algorithm>
#include <cmath>

#include <glm/glm.hpp>

#include "engine/text.h"

namespace fk {
namespace {

constexpr double kEarthRadius = 6'371'000;  // Metres.

}  // namespace

std::optional<GeoPoint> GeoPoint::Parse(std::string_view text) {
  const std::size_t comma = text.find(',');
  if (comma == std::string_view::npos) return std::nullopt;
  const auto latitude = ParseNumber<double>(Trim(text.substr(0, comma)));
  const auto longitude = ParseNumber<double>(Trim(text.substr(comma + 1)));
  if (!latitude || !longitude) return std::nullopt;
  const GeoPoint point{*latitude, *longitude};
  return point.isOnEarth() ? std::optional(point) : std::nullopt;
}

// A latitude or longitude that is not a number fails too, since its comparison is false.
bool GeoPoint::isOnEarth() const { return std::abs(latitude) <= 90 && std::abs(longitude) <= 180; }

GeoPoint GeoPoint::Moved(double metres, double bearing) const {
  const double arc = metres / kEarthRadius;
  const double from = glm::radians(latitude);
  const double course = glm::radians(bearing);
  // Rounding could carry the sine just past 1 near a pole, and asin would then give no number.
  const double sine =
      std::clamp(std::sin(from) * std::cos(arc) + std::cos(from) * std::sin(arc) * std::cos(course), -1.0, 1.0);
  const double east =
      std::atan2(std::sin(course) * std::sin(arc) * std::cos(from), std::cos(arc) - std::sin(from) * sine);
  // Brings the longitude back into range: 179 plus 2 degrees east becomes -179.
  return {glm::degrees(std::asin(sine)), std::remainder(longitude + glm::degrees(east), 360.0)};
}

double GeoPoint::MetresTo(GeoPoint other) const {
  const auto haversine = [](double degrees) { return std::pow(std::sin(glm::radians(degrees) / 2), 2); };
  const double narrowing = std::cos(glm::radians(latitude)) * std::cos(glm::radians(other.latitude));
  // Crossing the 180th meridian needs no special case, as the squared sine is the same for a
  // difference of 359 degrees as for 1.
  const double share = haversine(other.latitude - latitude) + narrowing * haversine(other.longitude - longitude);
  return 2 * kEarthRadius * std::asin(std::sqrt(std::min(share, 1.0)));
}

}  // namespace fk
