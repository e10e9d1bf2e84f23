/*
 * Computes a sprite's bounds and hands it to the draw list, both at `size` where that is set.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/render/draw_list.h"
#include "engine/scene_object.h"

namespace fk {

Bounds SpriteRenderer::localBounds() const {
  if (!sprite) return {};
  const Vec2 drawn = size.value_or(sprite->size());
  const Vec2 flip(flipX ? -1 : 1, flipY ? -1 : 1);
  return {Vec3((0.5f - sprite->pivot()) * drawn * flip, 0), Vec3(glm::abs(drawn), 0)};
}

void SpriteRenderer::Draw(DrawList& list) const {
  if (!sprite) return;
  Mat4 toWorld = object().worldMatrix();
  // Negating a column mirrors that axis about the pivot, just as localBounds flips the centre's
  // offset.
  if (flipX) toWorld[0] = -toWorld[0];
  if (flipY) toWorld[1] = -toWorld[1];
  list.AddSprite(*sprite, size.value_or(sprite->size()), toWorld, color, *this);
}

}  // namespace fk
