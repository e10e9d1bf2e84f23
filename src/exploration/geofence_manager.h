#pragma once

#include "engine/object.h"
#include "engine/singleton.h"
#include "records/record_map.h"

namespace fk {

class POIPlace;

// Registers zones around places with the phone, which announces them while the game is away.
class GeofenceManager : public Object {
 public:
  static constexpr char geofenceNameUnidentified[] = "unidentified";

  static GeofenceManager& instance() { return Singleton<GeofenceManager>(); }

  // TODO: register a zone for each place of the active challenges.
  void AddChallengeGeofences() {}
  // TODO: replace the zones of the catalogue's places.
  void AddPOIGeofences(const RecordList<POIPlace>& /*allPOIPlaces*/, double /*currLat*/, double /*currLon*/) {}
  // TODO: remove the zones of the generated places.
  void ClearRandomGeofences() {}
};

}  // namespace fk
