#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "engine/date_time.h"
#include "engine/json_fwd.h"
#include "engine/math.h"

namespace fk {

class Sprite;
class Texture;

enum class MapTileStatus { Missing, OnDisk, Loaded, Downloading, FailedDownload };

// An entry of the saved index of map tiles, and the arithmetic of the Web Mercator tiling. Row 0 is in the north.
struct MapTileInfo {
  // In pixels, and in the units of a tile that is not scaled.
  static constexpr float tileSize = 256;
  static constexpr float kTileUnits = tileSize / 100;

  // The whole parts are the column and the row, and the fractions the position inside that tile.
  static void WorldPosToTiles(double& x, double& y, double lon, double lat, int zoom);
  // The column or row of such a coordinate. It goes through single precision, so it can be the neighbour's.
  static int TileIndex(double coordinate);
  // Gives (longitude, latitude).
  static Vec2 TilesToWorldPos(Vec2 tile, int zoom);

  // Saves hold both orders: the index is keyed by x, y and zoom, and files are named by zoom, x and y.
  static std::string GetStringId(int first, int second, int third);
  std::string GetStringId() const { return GetStringId(zoom, xpos, ypos); }

  // Drops the picture.
  void Release(MapTileStatus newStatus);
  void MapJson(JsonMapper& json);

  MapTileStatus status = MapTileStatus::Missing;
  // Local time. The tiles used longest ago leave the cache first.
  DateTime lastUsed;
  int zoom = 0;
  int xpos = 0;
  int ypos = 0;
  // While it is Loaded. The sprite hangs from its top left corner.
  std::shared_ptr<Texture> texture;
  std::shared_ptr<Sprite> sprite;
  // Of its file, once it is on disk. Not saved: it is measured when the save is read.
  std::uintmax_t bytes = 0;
};

}  // namespace fk
