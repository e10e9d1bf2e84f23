#include "exploration/place.h"

#include <fmt/format.h>

#include "engine/json.h"

namespace fk {

std::string Place::id() const { return fmt::format("{:.10f};{:.10f}", lat, lon); }

void Place::MapJson(JsonMapper& json) { JSON_MEMBERS(json, lat, lon); }

void GeneratedPlace::MapJson(JsonMapper& json) {
  Place::MapJson(json);
  json.ReadOnly("monsterId", placeObjectId);
  JSON_MEMBERS(json, placeObjectId, _levelModifier, conversationIdBeforeFight, interactionType);
}

}  // namespace fk
