#pragma once

#include <array>
#include <memory>

#include "engine/component.h"

namespace fk {

class MapTilesLoader;
class Sprite;
struct MapTileInfo;

// One cell of the map's grid, on an object with a SpriteRenderer. It loads its tile only while a camera sees it, and
// keeps its old picture until the new one is there.
class MapTile : public Component {
 public:
  Ref<MapTilesLoader> loader;

  int xpos() const { return xpos_; }
  int ypos() const { return ypos_; }
  // -1 before the first id.
  int zoom() const { return zoom_; }
  void SetTileId(int x, int y, int zoom);
  void UpdateTileTexture();

  std::shared_ptr<Sprite>& sprite() const;
  // It is in view, and its tile could not be had.
  bool isMissing() const { return isVisible_ && failed_; }

  void OnCreate() override;

 private:
  void SetVisible(bool visible);
  void OnTile(const std::shared_ptr<MapTileInfo>& info);

  int xpos_ = 0;
  int ypos_ = 0;
  int zoom_ = -1;
  bool isVisible_ = false;
  bool failed_ = false;
};

// By column from the west, then by row from the south. The player stands on the middle one. A map shrunk to keep its
// scanned area clear of the bars shows more ground, most of all across a wide screen; tiles out of view never load.
inline constexpr int kMapGridColumns = 9;
inline constexpr int kMapGridRows = 7;
inline constexpr int kMiddleColumn = kMapGridColumns / 2;
inline constexpr int kMiddleRow = kMapGridRows / 2;
using MapTileGrid = std::array<std::array<Ref<MapTile>, kMapGridRows>, kMapGridColumns>;

}  // namespace fk
