#pragma once

#include "engine/date_time.h"
#include "engine/json_fwd.h"

namespace fk {

enum class MapTileStatus { Missing, OnDisk, Loaded, Downloading, FailedDownload };

// An entry of the saved index of map tiles.
// TODO: the decoded picture, and the tile arithmetic.
struct MapTileInfo {
  void MapJson(JsonMapper& json);

  MapTileStatus status = MapTileStatus::Missing;
  DateTime lastUsed;  // Local time.
  int zoom = 0;
  int xpos = 0;
  int ypos = 0;
};

}  // namespace fk
