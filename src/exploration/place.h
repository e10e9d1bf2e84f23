// Places on the map.
// TODO: their content, and the catalogue's places.
#pragma once

#include <optional>
#include <string>

#include "engine/json_fwd.h"

namespace fk {

enum class InteractionType { Fight, Dialog, DialogFight };

// The values are where each type's range of place object ids begins.
enum class PlaceObjectType { Unknown = -1, Monster = 0, TreasureChest = 10000 };

class Place {
 public:
  Place() = default;
  Place(double lon, double lat) : lat(lat), lon(lon) {}
  virtual ~Place() = default;

  static int GetPlaceObjectIdForTypeAndIdWithinTypeRange(PlaceObjectType type, int idWithinTypeRange) {
    return static_cast<int>(type) + idWithinTypeRange;
  }

  // "54.6872000000;25.2797000000"
  std::string id() const;

  virtual void MapJson(JsonMapper& json);

  double lat = 0;  // Degrees north.
  double lon = 0;  // Degrees east.
};

// A place of the catalogue.
class POIPlace : public Place {
 public:
  using Place::Place;
};

// A random place near the player.
class GeneratedPlace : public Place {
 public:
  GeneratedPlace() = default;
  GeneratedPlace(double lon, double lat, int id) : Place(lon, lat), placeObjectId(id) {}

  void MapJson(JsonMapper& json) override;

  int placeObjectId = 0;
  std::optional<int> _levelModifier;  // 0 or 1, once drawn.
  int conversationIdBeforeFight = 0;
  InteractionType interactionType = InteractionType::Fight;
};

}  // namespace fk
