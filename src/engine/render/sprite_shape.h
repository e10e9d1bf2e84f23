// Internal to the renderer.
#pragma once

#include <cstdint>
#include <vector>

#include "engine/math.h"
#include "engine/render/coverage.h"

namespace fk {

class Renderer;
class Sprite;

// The triangles of a sprite, sliced and cut as its renderer's material says. One object serves many sprites in turn.
struct SpriteShape {
  struct Corner {
    // In the renderer's space.
    Vec2 position;
    // A fraction of the sprite's rectangle.
    Vec2 uv;
  };

  void Build(const Sprite& sprite, Vec2 size, const Renderer& renderer);
  // Whether the shape is the whole sprite in one rectangle, neither sliced nor cut.
  bool IsWhole() const;
  // Makes a whole shape of the parts of it that show alone.
  void KeepParts(const Coverage::Shape& parts, const Sprite& sprite, Vec2 size);

  std::vector<Corner> corners;
  std::vector<uint32_t> triangles;
  // The size of a pixel of the sprite in the renderer's space; of a pixel in the border, if it is sliced.
  Vec2 pixelSize;
};

}  // namespace fk
