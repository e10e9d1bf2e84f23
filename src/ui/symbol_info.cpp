/*
 * Makes a picture usable as a character by deriving its advance, scale and offset from the font's
 * line height.
 */
#include "ui/symbol_info.h"

#include "engine/render/sprite.h"
#include "ui/texture_font.h"

namespace fk {

SymbolInfoCustomSprite::SymbolInfoCustomSprite(int id, std::shared_ptr<Sprite> image, std::string path,
                                               const TextureFont& font)
    : resourceName(std::move(path)) {
  // Shares of the line's height.
  constexpr float kDrawnHeight = 0.9f;
  constexpr float kLowering = 0.05f;
  constexpr float kDepth = 0.000001f;

  charId = id;
  sprite = std::move(image);
  const float line = font.lineHeight / font.pixelsToUnit;
  xadvance = static_cast<int>(font.lineHeight * sprite->rect().width / sprite->rect().height);
  spriteScale_ = line / sprite->size().y * kDrawnHeight;
  // Taking off the scaled centre of the bounds puts the picture's middle at this point whatever
  // its pivot is.
  const Vec2 middle(xadvance / font.pixelsToUnit / 2, -line * kLowering - font.origLineHeight / font.pixelsToUnit / 2);
  spritePositionDelta_ = Vec3(middle - Vec2(sprite->bounds().center) * spriteScale_, kDepth);
}

}  // namespace fk
