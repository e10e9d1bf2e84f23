#pragma once

#include <memory>
#include <optional>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace fk {

// Draws a sprite, with its pivot at the object's origin.
class SpriteRenderer : public Renderer {
 public:
  std::shared_ptr<Sprite> sprite;
  // Multiplies the picture. An alpha of 0 or less draws nothing.
  Color color{1, 1, 1, 1};
  // Mirror the picture about the pivot.
  bool flipX = false;
  bool flipY = false;
  // Draws at this size in units without scaling the object, nine-sliced if the sprite has a border. It combines with
  // `Shader::Cut`, for bars of any length with round ends.
  std::optional<Vec2> size;

  Bounds localBounds() const override;
  void Draw(DrawList& list) const override;
};

}  // namespace fk
