// Makes a TextureFont of a shipped face.
#include "engine/render/font.h"
#include "engine/singleton.h"
#include "ui/texture_font.h"

namespace fk {
namespace {

struct CharacterRange {
  char16_t first;
  char16_t last;
  // Pairs are kerned within such a range.
  bool kerned = false;
};

// Both ends are included, and no two ranges overlap: a character listed twice would get two
// records in symbolsInfoList.
constexpr CharacterRange kCharacters[] = {
    {0x0020, 0x007E, true},  // ASCII
    {0x00A0, 0x017F},        // Latin with accents
    {0x0401, 0x0401},        // Ё
    {0x0410, 0x044F, true},  // Cyrillic
    {0x0451, 0x0451},        // ё
    {0x2013, 0x2014},        // Dashes
    {0x2018, 0x201E},        // Quotation marks
    {0x2022, 0x2022},        // Bullet
    {0x2026, 0x2026},        // Ellipsis
    {0x20AC, 0x20AC},        // Euro
    {0x2116, 0x2116},        // Numero
    {0x2212, 0x2212},        // Minus
};

// Tighter than the faces' own lines, with the capitals in the middle.
constexpr int kLineHeight = 76;
constexpr int kLineBase = 60;

struct ImportedFonts {
  std::map<std::string, std::shared_ptr<TextureFont>> byFace;
};

// Gives null when the face has no glyph for the character. Import then leaves it out, so
// HasOwnGlyph is false for it.
std::shared_ptr<SymbolInfoTextureFont> ImportGlyph(Font& face, char16_t character, CharacterRange range) {
  const auto glyph = face.RequestGlyph(character);
  if (!glyph) return nullptr;
  auto record = std::make_shared<SymbolInfoTextureFont>();
  record->charId = character;
  record->xadvance = RoundToInt(glyph->advance);
  record->sprite = face.MakeSprite(character, Font::kNativeSize, kLineBase);
  // Each character is tried against its whole range, so ASCII costs 95 x 95 lookups and Cyrillic
  // 64 x 64. Pairs that cross two ranges, or whose amount rounds to 0, get no entry.
  for (char16_t next = range.first; range.kerned && next <= range.last; ++next) {
    if (const int amount = RoundToInt(face.Kerning(character, next))) record->kerningInfo.push_back({next, amount});
  }
  return record;
}

std::shared_ptr<TextureFont> Import(std::string_view faceName) {
  const std::shared_ptr<Font> face = Font::Load(faceName);
  auto font = std::make_shared<TextureFont>();
  font->fontName = faceName;
  font->isBold = faceName == Font::kExtraBold || faceName == Font::kUniversalBold;
  font->lineHeight = font->origLineHeight = kLineHeight;
  font->lineBase = kLineBase;
  for (const CharacterRange& range : kCharacters) {
    for (char16_t character = range.first; character <= range.last; ++character) {
      if (auto record = ImportGlyph(*face, character, range)) font->symbolsInfoList.push_back(std::move(record));
    }
  }
  // Has to follow the loop: only the first call does anything, and it builds the lookup tables
  // from the glyphs listed by then.
  font->OnLoad();
  font->SetFallbackFontSize(Font::kNativeSize);
  font->SetFallbackFontNames({std::string(font->isBold ? Font::kUniversalBold : Font::kUniversal)});
  return font;
}

}  // namespace

std::shared_ptr<TextureFont> TextureFont::Load(std::string_view faceName) {
  // This refers to the map's own entry, so storing the font in it makes later calls for the face
  // return the same object. A change to that font is seen by everyone who loaded the face.
  auto& font = Singleton<ImportedFonts>().byFace[std::string(faceName)];
  if (!font) font = Import(faceName);
  return font;
}

}  // namespace fk
