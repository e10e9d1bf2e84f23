#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/delegate.h"
#include "exploration/map_tile_info.h"

namespace fk {

// Finds a tile's picture in memory, in its file or on the tile server, and keeps the store's index of the tiles on disk
// (map_tile_cache.h), which bounds them. Reading, decoding, writing and deleting happen off the main thread.
class MapTilesLoader : public Component {
 public:
  using MapTileInfo = fk::MapTileInfo;
  using MapTileStatus = fk::MapTileStatus;
  using OnTile = Delegate<void(const std::shared_ptr<MapTileInfo>&)>;

  // Calls back whatever the outcome, and at once for a tile that is in memory. A tile that is not on disk has an entry
  // of its own, out of the index.
  Routine GetTile(int x, int y, int zoom, OnTile finished);
  static void UnloadAllTilesFromMemory();
};

}  // namespace fk
