/*
 * Colours the letters of a label and builds the quad for those that come from the fallback font.
 * Initialize subscribes to the rebuild event of font textures before it builds the first mesh;
 * when the event names this letter's fallback font, RebuildMesh runs again with fresh texture
 * coordinates, until OnRemove unsubscribes. The last colour set stays in color_, so a rebuilt quad
 * comes back in it.
 */
#include "ui/text_2d_symbols.h"

#include "engine/render/font.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/texture_font.h"

namespace fk {

void Text2DSymbolBase::SetColor(Color color) {
  if (colorize && sr) sr->color = color;
}

Renderer* Text2DSymbolBase::renderer() const { return sr; }

void Text2DSymbolFromFallbackFont::Initialize(std::shared_ptr<SymbolInfoFallbackFont> record) {
  Font::textureRebuilt().AddOnce(this, &Text2DSymbolFromFallbackFont::OnFontTextureRebuilt);
  symbolInfoFallbackFont = std::move(record);
  mr = object().Add<MeshRenderer>();
  RebuildMesh();
}

void Text2DSymbolFromFallbackFont::RebuildMesh() {
  const auto font = symbolInfoFallbackFont->font.lock();
  Font* const fallback = font ? font->fallbackFont() : nullptr;
  const auto glyph = fallback ? fallback->RequestGlyph(symbolInfoFallbackFont->charId) : std::nullopt;
  // The new empty mesh goes in first, so a letter whose font or glyph is gone shows nothing
  // instead of its old quad.
  mr->mesh = std::make_shared<Mesh>();
  if (!glyph) return;

  if (!mr->sharedMaterial()) mr->SetMaterial(fallback->material());
  symbolInfoFallbackFont->xadvance = RoundToInt(glyph->advance);
  std::vector<MeshVertex> vertices;
  for (const Vec2& corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}) {
    // A corner of (0, 1) picks the least x and the greatest y of the glyph's rectangle. lineBase
    // is in pixels, so it comes off before the division.
    const Vec2 pixel = glyph->quad.min() + glyph->quad.size() * corner - Vec2(0, font->lineBase);
    vertices.push_back({.position = Vec3(pixel / font->pixelsToUnit, 0),
                        .uv = glyph->uv.min() + glyph->uv.size() * corner,
                        .color = Color32::Of(color_)});
  }
  // The two triangles share the diagonal from the first corner to the third.
  mr->mesh->Set(std::move(vertices), {0, 1, 2, 0, 2, 3});
}

void Text2DSymbolFromFallbackFont::DestroyMesh() {
  if (mr) mr->mesh.reset();
}

void Text2DSymbolFromFallbackFont::OnFontTextureRebuilt(Font& changedFont) {
  const auto font = symbolInfoFallbackFont->font.lock();
  if (font && font->fallbackFont() == &changedFont) RebuildMesh();
}

void Text2DSymbolFromFallbackFont::SetColor(Color color) {
  if (!colorize || !mr || !mr->mesh) return;
  color_ = color;
  mr->mesh->SetColor(Color32::Of(color));
}

Renderer* Text2DSymbolFromFallbackFont::renderer() const { return mr; }

void Text2DSymbolFromFallbackFont::OnRemove() {
  Font::textureRebuilt().RemoveAllOf(*this);
  DestroyMesh();
}

}  // namespace fk
