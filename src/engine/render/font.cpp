/*
 * Serves fonts by face name and turns the texel measures of a font's glyph sheet into the font's
 * own pixels. Metrics are scaled by pixelsPerTexel(), which is 1 at the native size. RequestGlyph
 * makes room in the sheet, and if that makes the sheet taller it raises textureRebuilt, which all
 * fonts share, before it works out the new glyph's uv.
 */
#include "engine/render/font.h"

#include <map>

#include "engine/render/glyph_sheet.h"
#include "engine/singleton.h"

namespace fk {
namespace {

struct Fonts {
  std::map<std::string, std::shared_ptr<Font>, std::less<>> byFace;
  Event<Font&> textureRebuilt;
};

Rect Scaled(const Rect& rect, Vec2 scale) {
  return {rect.x * scale.x, rect.y * scale.y, rect.width * scale.x, rect.height * scale.y};
}

}  // namespace

Font::Font(const std::vector<std::string>& faceNames, int size)
    : sheet_(std::make_shared<GlyphSheet>(faceNames)),
      material_(MakeMaterial(Shader::Text, sheet_)),
      size_(std::max(size, 1)) {}

Font::~Font() = default;

std::shared_ptr<Font> Font::Load(std::string_view faceName) {
  // The lookup inserts a null pointer for a new face, and the reference lets the new font fill
  // that same entry.
  std::shared_ptr<Font>& font = Singleton<Fonts>().byFace[std::string(faceName)];
  if (!font) {
    std::vector<std::string> faces{std::string(faceName)};
    if (faceName == kExtraBold) faces.emplace_back(kUniversalBold);
    if (faceName != kUniversal) faces.emplace_back(kUniversal);
    font = std::make_shared<Font>(faces);
  }
  return font;
}

Event<Font&>& Font::textureRebuilt() { return Singleton<Fonts>().textureRebuilt; }

float Font::ascent() const { return sheet_->ascent() * pixelsPerTexel(); }

float Font::lineHeight() const { return sheet_->lineHeight() * pixelsPerTexel(); }

bool Font::HasCharacter(char32_t character) const { return sheet_->HasCharacter(character); }

float Font::Kerning(char32_t first, char32_t second) const { return sheet_->Kerning(first, second) * pixelsPerTexel(); }

std::optional<Glyph> Font::RequestGlyph(char32_t character) {
  const int heightBefore = sheet_->height();
  const auto cell = sheet_->Reserve(character);
  if (sheet_->height() != heightBefore) textureRebuilt().Raise(*this);
  if (!cell) return std::nullopt;

  const Vec2 scale(pixelsPerTexel());
  // A 30 by 40 quad has 6 by 16 of ink. Without the bound, a blank's ink would be -24 wide.
  const Vec2 inkSize = glm::max(cell->quad.size() - 2.f * GlyphSheet::kOutside, 0.f);
  return Glyph{.advance = cell->advance * scale.x,
               .quad = Scaled(cell->quad, scale),
               .ink = Scaled(Rect::Around(cell->quad.center(), inkSize), scale),
               .uv = Scaled(cell->area, 1.f / Vec2(sheet_->width(), sheet_->height()))};
}

std::shared_ptr<Sprite> Font::MakeSprite(char32_t character, float pixelsPerUnit, float lineBase) {
  const std::optional<Glyph> glyph = RequestGlyph(character);
  if (!glyph) return nullptr;
  const Rect& quad = glyph->quad;
  // A fraction of the quad: with a left edge at -12 and a width of 48, the pen is at 0.25. A blank
  // would divide by zero.
  const Vec2 pivot = quad.width > 0 ? (Vec2(0, lineBase) - quad.min()) / quad.size() : Vec2(0);
  // The sprite takes its area in texels, which stay put when the sheet grows.
  return std::make_shared<Sprite>(sheet_, sheet_->Reserve(character)->area, pivot, pixelsPerUnit / pixelsPerTexel());
}

std::shared_ptr<Texture> Font::texture() const { return sheet_; }

}  // namespace fk
