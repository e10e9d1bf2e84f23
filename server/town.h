// The invented town that covers the earth when there is no tile server: streets, blocks, parks and rivers.
#pragma once

#include <optional>
#include <string>

namespace fk::server {

enum class Ground { Land, Street, Park, Forest, Water, Building };

// At a point of the Web Mercator square, in pixels of zoom 16 from its north-west corner. It depends on nothing else,
// so tiles agree along their edges and between zooms.
Ground GroundAt(double x, double y);

// A PNG file of 256 by 256 pixels. None outside the tiling, and for zooms other than 14 to 17. The game reads the kind
// of ground from the colour, so the fills are flat, with no shading, text or smoothing.
std::optional<std::string> DrawTile(int zoom, int column, int row);

}  // namespace fk::server
