#pragma once

#include "records/record_map.h"

namespace fk {

class POIPlace;

// The catalogue of places.
class POIDataProvider {
 public:
  // TODO: append the catalogue's places that are closer than half a kilometre.
  static void GetNearPoints(double /*lat*/, double /*lon*/, RecordList<POIPlace>& /*results*/) {}
};

}  // namespace fk
