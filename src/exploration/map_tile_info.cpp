#include "exploration/map_tile_info.h"

#include "engine/json.h"

namespace fk {

void MapTileInfo::MapJson(JsonMapper& json) {
  JSON_MEMBERS(json, status, zoom, xpos, ypos);
  json.LocalTimeMember("lastUsed", lastUsed);
}

}  // namespace fk
