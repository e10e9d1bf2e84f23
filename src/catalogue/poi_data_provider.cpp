#include "catalogue/poi_data_provider.h"

#include <algorithm>

#include "catalogue/place_rows.h"
#include "engine/singleton.h"
#include "exploration/gps_wrapper.h"

namespace fk {
namespace {

struct Catalogue {
  Catalogue() {
    for (PlaceRow& row : ReadPlaceRows(kBuiltInPlaceRows)) places.push_back(std::move(row.place));
  }

  RecordList<POIPlace> places;
};

// Every place lies more than two kilometres inside this box.
bool IsInRegion(double lat, double lon) { return lat > 47.4 && lat < 56.7 && lon > 19 && lon < 27.5; }

}  // namespace

const RecordList<POIPlace>& POIDataProvider::poidata() { return Singleton<Catalogue>().places; }

void POIDataProvider::GetNearPoints(double lat, double lon, RecordList<POIPlace>& results) {
  if (!IsInRegion(lat, lon)) return;
  const RecordList<POIPlace>& places = poidata();
  // Both edges belong to the band, and both are worked out alike, so that a place on either is measured.
  const double southEdge = lat - CLOSE_POINTS_IN_LATDEG;
  const double northEdge = lat + CLOSE_POINTS_IN_LATDEG;

  auto place = std::ranges::lower_bound(places, southEdge, {}, &Place::lat);
  for (; place != places.end() && (*place)->lat <= northEdge; ++place) {
    if (GPSWrapper::WorldDistance(**place, lon, lat) < CLOSE_POINTS_IN_KM) results.push_back(*place);
  }
}

}  // namespace fk
