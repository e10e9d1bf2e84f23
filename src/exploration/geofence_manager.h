#pragma once

#include "engine/object.h"
#include "engine/singleton.h"

namespace fk {

// Registers zones around places with the phone, which announces them while the game is away.
class GeofenceManager : public Object {
 public:
  static constexpr char geofenceNameUnidentified[] = "unidentified";

  static GeofenceManager& instance() { return Singleton<GeofenceManager>(); }

  // TODO: register a zone for each place of the active challenges.
  void AddChallengeGeofences() {}
};

}  // namespace fk
