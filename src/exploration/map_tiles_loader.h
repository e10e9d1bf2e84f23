#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/delegate.h"
#include "exploration/map_tile_info.h"

namespace fk {

// Finds a tile's picture in memory, in its file or on the tile server, and keeps the store's index of tiles. Reading,
// decoding and writing happen off the main thread. Files are never deleted.
class MapTilesLoader : public Component {
 public:
  using MapTileInfo = fk::MapTileInfo;
  using MapTileStatus = fk::MapTileStatus;
  using OnTile = Delegate<void(const std::shared_ptr<MapTileInfo>&)>;

  // Calls back whatever the outcome, and at once for a tile that is in memory.
  Routine GetTile(int x, int y, int zoom, OnTile finished);
  static void UnloadAllTilesFromMemory();
};

}  // namespace fk
