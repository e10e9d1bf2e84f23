#pragma once

#include "records/record_map.h"

namespace fk {

class POIPlace;

// The built-in places, from places.tsv. They are made at first use and never change, so callers may keep them.
class POIDataProvider {
 public:
  static constexpr double CLOSE_POINTS_IN_KM = 0.5;
  // At 111.3 km to the degree, which is half a metre short.
  static constexpr float CLOSE_POINTS_IN_LATDEG = static_cast<float>(CLOSE_POINTS_IN_KM) * 0.008984726f;

  // Appends the places closer than CLOSE_POINTS_IN_KM, from south to north. The latitude comes first.
  static void GetNearPoints(double lat, double lon, RecordList<POIPlace>& results);

  // From south to north.
  static const RecordList<POIPlace>& poidata();
};

}  // namespace fk
