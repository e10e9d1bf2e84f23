// Internal to the renderer.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "engine/math.h"

namespace fk {

class Image;

// The parts of a picture that show, as rectangles in fractions of its size. A large sprite that is mostly transparent,
// such as a ring, is drawn as these parts alone, since a software rasteriser pays for a transparent pixel as for any.
class Coverage {
 public:
  // As in `Gpu::Packed`: at level n the picture is kept at 1 / 2^n of its size, and its filter reaches that much
  // further into the transparent part.
  static constexpr int kLevels = 4;

  // Triangles over the parts, corners in fractions of the picture. Neighbouring triangles share whole edges, so that no
  // pixel falls between them.
  struct Shape {
    std::vector<Vec2> corners;
    std::vector<uint32_t> triangles;
    // Of the whole.
    float share = 1;
  };

  explicit Coverage(const Image& image);

  // The shape that is cheapest to draw for a picture that covers so many pixels on the screen, at that level. Null
  // when the whole rectangle is.
  const Shape* Cheapest(int level, float screenPixels) const;

 private:
  // Finer grids spare more pixels for more triangles.
  static constexpr std::array kGrids{8, 16, 32};

  std::array<std::array<Shape, kLevels>, kGrids.size()> shapes_;
};

}  // namespace fk
