// fendrake-places FILE: keeps the catalogue's real rows, and fills it up again with fictional places.
#include <algorithm>
#include <cmath>
#include <exception>
#include <span>

#include <fmt/format.h>

#include "catalogue/place_rows.h"
#include "engine/files.h"
#include "engine/random.h"
#include "exploration/gps_wrapper.h"
#include "platform/settings.h"
#include "tools/places/settlements.h"

namespace fk {
namespace {

constexpr size_t kRowCount = 1950;
constexpr char kGenerated[] = "generated";
// A beginner's first random place needs 60 m of room, up to 25 m from the start.
constexpr double kClearOfStartMetres = 85;
constexpr double kClearOfRealKm = 0.25;
constexpr double kClearOfFillerKm = 0.07;
// The places of one scan lie this close, and must not share a geofence key.
constexpr double kUniqueKeyKm = 1;

struct Kind {
  POIType type;
  // With the settlement's name, and with its genitive. Some kinds never have an English name.
  std::string_view english;
  std::string_view lithuanian;
  int weight;
};

constexpr Kind kTownKinds[] = {
    {POIType::PlaceOfWorship, "Church of {}", "{} bažnyčia", 260},
    {POIType::Monument, "Monument in {}", "{} paminklas", 130},
    {POIType::Sculpture, "Sculpture in {}", "{} skulptūra", 60},
    {POIType::HillFort, "Hill Fort {}", "{} piliakalnis", 150},
    {POIType::Mill, "", "{} malūnas", 50},
    {POIType::House, "Old House in {}", "{} senasis namas", 18},
    {POIType::Park, "Park of {}", "{} parkas", 11},
    {POIType::Museum, "Museum of {}", "{} muziejus", 8},
    {POIType::Bridge, "", "{} tiltas", 6},
};

constexpr Kind kCountryKinds[] = {
    {POIType::HillFort, "Hill Fort {}", "{} piliakalnis", 680},
    {POIType::Manor, "Manor {}", "{} dvaro sodyba", 140},
    {POIType::Hill, "", "{} kalnas", 100},
    {POIType::Mill, "", "{} vėjo malūnas", 70},
    {POIType::Tree, "", "{} ąžuolas", 50},
    {POIType::Chapel, "", "{} koplytstulpis", 40},
    {POIType::ObservationTower, "", "{} apžvalgos bokštas", 23},
    {POIType::Stone, "{} stone", "{} akmuo", 16},
    {POIType::SacredHill, "", "{} alkakalnis", 11},
    {POIType::BurialMound, "", "{} pilkapis", 8},
};

template <class T>
const T& Pick(std::span<const T> choices, RandomGenerator& random) {
  int total = 0;
  for (const T& choice : choices) total += choice.weight;
  int left = random.Inclusive(1, total);
  return *std::ranges::find_if(choices, [&](const T& choice) { return (left -= choice.weight) <= 0; });
}

// A line just inland of the lagoon, the port and the beaches.
bool IsAshore(GeoPoint point) {
  if (point.latitude < 55.62) return point.longitude > 21.4;
  if (point.latitude < 55.69) return point.longitude > 21.2;
  return point.longitude > (point.latitude < 55.8 ? 21.13 : 21.068);
}

bool Fits(const POIPlace& place, const std::vector<PlaceRow>& rows) {
  const GeoPoint point{place.lat, place.lon};
  const GeoPoint start = GeoPoint::Parse(Settings().startPosition).value();
  if (!IsAshore(point) || point.MetresTo(start) < kClearOfStartMetres) return false;
  return std::ranges::none_of(rows, [&](const PlaceRow& row) {
    const double km = GPSWrapper::WorldDistance(place, *row.place);
    if (km < (row.origin == kGenerated ? kClearOfFillerKm : kClearOfRealKm)) return true;
    return km <= kUniqueKeyKm && place.GeofencingPlaceId() == row.place->GeofencingPlaceId();
  });
}

// Each row has a seed of its own, so that a new real row moves only the filler that is in its way.
std::shared_ptr<POIPlace> MakeFiller(std::uint64_t seed, const std::vector<PlaceRow>& rows) {
  RandomGenerator random(seed);
  const Settlement& settlement = Pick<Settlement>(kSettlements, random);
  const bool isInTown = random.Unit() < (settlement.weight > 1 ? 0.75 : 0.35);
  const Kind& kind = isInTown ? Pick<Kind>(kTownKinds, random) : Pick<Kind>(kCountryKinds, random);

  const auto place = std::make_shared<POIPlace>();
  place->type = kind.type;
  place->descriptionLt = fmt::format(fmt::runtime(kind.lithuanian), settlement.genitive);
  // Whichever name the player sees must say that there is no such site.
  if (kind.english.empty()) {
    place->descriptionLt += " (išgalvota, fictional)";
  } else {
    place->descriptionLt += " (išgalvota)";
    place->descriptionEn = fmt::format(fmt::runtime(kind.english), settlement.name) + " (fictional)";
  }

  const auto toFiveDecimals = [](double degrees) { return std::round(degrees * 1e5) / 1e5; };
  // A town that is full spills over.
  for (double km = isInTown ? settlement.townRadius : settlement.countryRadius;; km *= 1.01) {
    const double metres = 1000 * km * std::sqrt(random.Unit());
    const GeoPoint point = settlement.centre.Moved(metres, 360 * random.Unit());
    place->lat = toFiveDecimals(point.latitude);
    place->lon = toFiveDecimals(point.longitude);
    if (Fits(*place, rows)) return place;
  }
}

void Refill(const std::filesystem::path& file) {
  const std::optional<std::string> text = ReadFile(file);
  if (!text) throw std::runtime_error("cannot read " + file.string());
  std::vector<PlaceRow> rows = ReadPlaceRows(*text);
  std::erase_if(rows, [](const PlaceRow& row) { return row.origin == kGenerated; });
  for (std::uint64_t seed = 1; rows.size() < kRowCount; ++seed) rows.push_back({MakeFiller(seed, rows), kGenerated});

  std::ranges::sort(rows, {}, [](const PlaceRow& row) { return std::pair(row.place->lat, row.place->lon); });
  if (const std::error_code error = WriteFileAtomically(file, WritePlaceRows(rows))) throw std::system_error(error);
}

}  // namespace
}  // namespace fk

int main(int argc, char** argv) {
  try {
    if (argc != 2) throw std::runtime_error("usage: fendrake-places src/catalogue/places.tsv");
    fk::Refill(argv[1]);
    return 0;
  } catch (const std::exception& error) {
    fmt::print(stderr, "{}\n", error.what());
    return 1;
  }
}
