// Places on the map.
// TODO: their ids and content, and the catalogue's places.
#pragma once

#include <optional>

#include "engine/json_fwd.h"

namespace fk {

enum class InteractionType { Fight, Dialog, DialogFight };

class Place {
 public:
  Place() = default;
  Place(double lon, double lat) : lat(lat), lon(lon) {}
  virtual ~Place() = default;

  virtual void MapJson(JsonMapper& json);

  double lat = 0;  // Degrees north.
  double lon = 0;  // Degrees east.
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
