/*
 * Hands two shaders what they need to draw a sprite in part or nine-sliced. The values travel by
 * two routes: the sprite's place in its texture goes into the material, while edges, scale and
 * fullness go into the renderer's parameter block. OnCreate fills both, and later setters rewrite
 * only the block. A change of sprite or material therefore needs another call of
 * UpdateSpriteInSheedPosition, and for SpriteSliced also of UpdateBlock, whose scale depends on
 * the sprite's size.
 */
#include "ui/sprite_widgets.h"

#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"

namespace fk {
namespace {

SpriteRenderer& RendererOf(const Component& widget) { return *Ref(widget.object().Get<SpriteRenderer>()); }

// Tells a material with that shader which part of the texture the sprite is.
void WriteSheetRectangle(SpriteRenderer& renderer, Shader shader) {
  if (!renderer.sprite || !renderer.sharedMaterial() || renderer.sharedMaterial()->shader != shader) return;
  const Texture& texture = *renderer.sprite->texture();
  const Vec2 sheet(texture.width(), texture.height());
  // Pixels become shares of the texture: a sprite from x = 64 to 128 in a sheet 256 wide gives
  // 0.25 and 0.5.
  const Vec2 low = renderer.sprite->rect().min() / sheet;
  const Vec2 high = renderer.sprite->rect().max() / sheet;
  Material& material = *renderer.material();
  material.SetFloat("_SpriteInSheetMinX", low.x);
  material.SetFloat("_SpriteInSheetMaxX", high.x);
  material.SetFloat("_SpriteInSheetMinY", low.y);
  material.SetFloat("_SpriteInSheetMaxY", high.y);
}

}  // namespace

std::shared_ptr<Sprite> WithPivot(const Sprite& sprite, Vec2 pivot) {
  // The constructor takes neither name nor border, so both are copied by hand.
  auto moved = std::make_shared<Sprite>(sprite.texture(), sprite.rect(), pivot, sprite.pixelsPerUnit());
  moved->name = sprite.name;
  moved->border = sprite.border;
  return moved;
}

void SpriteSliced::UpdateBlock() {
  SpriteRenderer& renderer = RendererOf(*this);
  const Vec2 spriteSize = renderer.sprite ? renderer.sprite->size() : Vec2();
  // Without a sprite, or with a side of zero, the last multiplier stays, which is 1 at first. A
  // sprite 2 units wide gives 0.5, so a width of 5 scales the object by 2.5.
  if (spriteSize.x > 0) sizeMultipliers_.x = 1 / spriteSize.x;
  if (spriteSize.y > 0) sizeMultipliers_.y = 1 / spriteSize.y;
  const Vec2 scale = Vec2(width_, height_) * sizeMultipliers_;
  object().SetLocalScale(Vec3(scale, 1));

  ParameterBlock& block = renderer.parameters;
  block.SetFloat("_LeftEdge", leftEdge_);
  block.SetFloat("_RightEdge", rightEdge_);
  block.SetFloat("_TopEdge", topEdge_);
  block.SetFloat("_BottomEdge", bottomEdge_);
  block.SetFloat("_ScaleX", scale.x);
  block.SetFloat("_ScaleY", scale.y);
}

void SpriteSliced::UpdateSpriteInSheedPosition() { WriteSheetRectangle(RendererOf(*this), Shader::Sliced); }

void SpriteSliced::OnCreate() {
  UpdateSpriteInSheedPosition();
  UpdateBlock();
}

void SpriteCut::SetFullnessHoriz(float fullness) {
  fullnessHoriz_ = fullness;
  UpdateBlock();
}

void SpriteCut::SetFullnessVert(float fullness) {
  fullnessVert_ = fullness;
  UpdateBlock();
}

void SpriteCut::UpdateBlock() {
  ParameterBlock& block = RendererOf(*this).parameters;
  block.SetFloat("_FullnessHoriz", fullnessHoriz_);
  block.SetFloat("_FullnessVert", fullnessVert_);
}

void SpriteCut::UpdateSpriteInSheedPosition() { WriteSheetRectangle(RendererOf(*this), Shader::Cut); }

void SpriteCut::OnCreate() {
  UpdateSpriteInSheedPosition();
  UpdateBlock();
}

}  // namespace fk
