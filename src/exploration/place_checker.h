#pragma once

#include "exploration/map_tile.h"

namespace fk {

// Tells the kind of ground by the colour that the map shows there. The game has no other data on land use.
class PlaceChecker {
 public:
  enum class PlaceType { Placable, Street, Park, Graveyard, Forest, Water, Hill, Other, Unknown };

  // The channels run from 0 to 1, and count in steps of 10/255. The alpha is not read.
  static PlaceType GetPlaceType(float r, float g, float b, float a);
  // By the picture that the cell shows now, loaded or not. Unknown outside the grid.
  static PlaceType CheckPlaceForMarker(double lon, double lat, int zoom, const MapTileGrid& grid);
  // For debugging: repaints the tiles in one flat colour for each kind.
  static void ColorizeMap(const MapTileGrid& grid);
};

}  // namespace fk
