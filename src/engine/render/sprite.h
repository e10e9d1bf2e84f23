#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "engine/math.h"
#include "engine/render/texture.h"

namespace fk {

// The widths of the bands that keep their size when a sprite is sliced.
struct SpriteBorder {
  float left = 0;
  float bottom = 0;
  float right = 0;
  float top = 0;
};

// A rectangle of a texture with a size in world units and a pivot.
//
// A packaged sprite has a whole texture of its own. Packing into atlases happens on the graphics device, out of
// sight, and sprites are never trimmed.
class Sprite {
 public:
  // The rectangle is in pixels; the pivot is a fraction of it, from the bottom left.
  Sprite(std::shared_ptr<Texture> texture, Rect rect, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);
  // The whole texture.
  explicit Sprite(const std::shared_ptr<Texture>& texture, Vec2 pivot = {0.5f, 0.5f}, float pixelsPerUnit = 100);

  // The resource path of a packaged sprite.
  std::string name;
  // In pixels.
  SpriteBorder border;

  const std::shared_ptr<Texture>& texture() const { return texture_; }
  const Rect& rect() const { return rect_; }
  Vec2 pivot() const { return pivot_; }
  float pixelsPerUnit() const { return pixelsPerUnit_; }

  // In units. The bounds have the pivot at their origin.
  Vec2 size() const { return Vec2(rect_.width, rect_.height) / pixelsPerUnit_; }
  Bounds bounds() const;

  // The pixels of the rectangle, for encoding.
  Image CopyImage() const;

 private:
  std::shared_ptr<Texture> texture_;
  Rect rect_;
  Vec2 pivot_;
  float pixelsPerUnit_;
};

// The packaged sprite at a resource path, the same one at every call. A missing one gives null and a warning.
std::shared_ptr<Sprite> LoadSprite(std::string_view path);
// The same without the warning, for callers that have a default.
std::shared_ptr<Sprite> FindSprite(std::string_view path);
// The texture of the packaged sprite at a resource path.
std::shared_ptr<Texture> LoadTexture(std::string_view path);
// A white square of one unit, to be tinted and scaled.
std::shared_ptr<Sprite> WhiteSprite();

}  // namespace fk
