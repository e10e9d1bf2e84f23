/*
 * Does the spherical geometry for the location code: distances in kilometres, bearings, and angles
 * that wrap at 360 degrees. The WorldDistance overloads all end in Haversine, and
 * KilometersToLongitudeDelta inverts it by measuring a small sample. Angles go in and come out in
 * degrees, and longitude comes before latitude.
 */
#include <cmath>
#include <numbers>

#include "exploration/gps_wrapper.h"
#include "exploration/place.h"

namespace fk {
namespace {

constexpr int kEarthRadiusKm = 6371;

// Works wholly in T, so the Vec2 overload has float precision. One degree of latitude gives 6371 *
// pi / 180, about 111.19 km.
template <class T>
T Haversine(T lon1, T lat1, T lon2, T lat2) {
  constexpr T kRadians = std::numbers::pi_v<T> / 180;
  const T north = std::sin((lat2 - lat1) * kRadians / 2);
  const T east = std::sin((lon2 - lon1) * kRadians / 2);
  // Rounding can take opposite points past 1.
  const T a = std::min<T>(north * north + east * east * std::cos(lat1 * kRadians) * std::cos(lat2 * kRadians), 1);
  return 2 * std::atan2(std::sqrt(a), std::sqrt(1 - a)) * kEarthRadiusKm;
}

}  // namespace

double GPSWrapper::WorldDistance(double originLon, double originLat, double destinationLon, double destinationLat) {
  return Haversine(originLon, originLat, destinationLon, destinationLat);
}

double GPSWrapper::WorldDistance(const Place& point1, const Place& point2) {
  return Haversine(point1.lon, point1.lat, point2.lon, point2.lat);
}

double GPSWrapper::WorldDistance(const Place& point1, double toLon, double toLat) {
  return Haversine(point1.lon, point1.lat, toLon, toLat);
}

float GPSWrapper::WorldDistance(Vec2 point1, Vec2 point2) { return Haversine(point1.x, point1.y, point2.x, point2.y); }

// The bearing runs clockwise from north.
double GPSWrapper::AzimuthTowards(double originLon, double originLat, double destinationLon, double destinationLat) {
  constexpr double kRadians = 0.01745329238474369;
  constexpr double kDegrees = 57.295780181884766;
  const double across = (destinationLon - originLon) * kRadians;
  const double from = originLat * kRadians;
  const double to = destinationLat * kRadians;
  const double bearing = std::atan2(std::sin(across) * std::cos(to),
                                    std::cos(from) * std::sin(to) - std::sin(from) * std::cos(to) * std::cos(across));
  // atan2 gives -180 to 180 degrees; the shift brings this into 0 to 360, so due west comes out as
  // 270 instead of -90.
  return std::fmod(bearing * kDegrees + 360, 360);
}

// Scales by the length of 0.005 degrees at this latitude. On the equator that is about 0.556 km,
// so 1 km gives about 0.009 degrees; at 60 degrees north it gives about twice that. Close to a
// pole the divisor nears zero and the result grows without bound.
double GPSWrapper::KilometersToLongitudeDelta(double atLatitude, double kilometers) {
  constexpr double kSampleSpan = 0.005;
  return kilometers * kSampleSpan / WorldDistance(0, atLatitude, kSampleSpan, atLatitude);
}

// Turns the shorter way round. From 350 to 10 the turn is 20, so halfway gives 360: the result is
// not wrapped back into the range.
double GPSWrapper::LerpAngle(double a, double b, double t) {
  const double turn = Repeat(b - a, 360);
  return a + (turn > 180 ? turn - 360 : turn) * Clamp01(t);
}

// Rounding down makes negative input come out positive: Repeat(-340, 360) is 20, where fmod would
// give -340.
double GPSWrapper::Repeat(double t, double length) { return t - std::floor(t / length) * length; }

}  // namespace fk
