#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "ui/symbol_info.h"

namespace fk {

class Font;

// The font of the labels. It resolves each character to one of its own glyphs, an inline image, a glyph of the fallback
// font or "_", and it measures text exactly as a label lays it out. Shared through shared_ptr.
class TextureFont : public std::enable_shared_from_this<TextureFont> {
 public:
  // How far a line may overrun its width before it wraps, in units.
  static constexpr float widthEpsilon = 0.001f;
  static constexpr char16_t replacementChar = u'_';
  static constexpr char16_t customSymbolCharIdStart = 0xE010;
  static constexpr char16_t customSymbolCharIdEnd = 0xF8FF;

  // The shared font of one of the shipped faces (see Font), with the letters of all our languages. Its em is one unit.
  static std::shared_ptr<TextureFont> Load(std::string_view faceName);

  std::string fontName = "Unnamed";
  std::vector<std::shared_ptr<SymbolInfoTextureFont>> symbolsInfoList;
  // In font pixels: from one line to the next, the height of the last line, and from a line's top to its baseline.
  int lineHeight = 0;
  int origLineHeight = 0;
  int lineBase = 0;
  bool isBold = false;
  bool isItalic = false;
  float pixelsToUnit = 1;

  // Builds the lookup tables and takes pixelsToUnit from the first glyph. Only the first call does anything.
  void OnLoad();

  // Replaces each "<img>path</img>" by a private-use character that stands for that packaged sprite, or by "_".
  std::u16string ProcessCustomSymbols(std::u16string_view origText);
  // Null only when the font lacks "_" as well.
  std::shared_ptr<SymbolInfoBase> TryGetChar(char16_t key);
  bool HasOwnGlyph(char16_t key) const { return symbolsInfoDict_.contains(key); }

  // The fallback font is made on first use, and is null without names.
  Font* fallbackFont();
  const std::vector<std::string>& fallbackFontNames() const { return fallbackFontNames_; }
  void SetFallbackFontNames(std::vector<std::string> names);
  int fallbackFontSize() const { return fallbackFontSize_; }
  void SetFallbackFontSize(int size);
  void FallbackFontUpdated();
  void DestroyFallbackFont() { fallbackFont_.reset(); }

  // Measuring, in units. A fixed width, in font pixels, replaces every advance and turns kerning off.
  struct Spacing {
    float scale = 1;
    bool isFixedCharWidth = false;
    int fixedCharWidth = 0;
    // For a label that draws markup as written: "<img>" and the rest are measured as the characters they are.
    bool markupAsText = false;
  };
  Vec2 MeasureString(std::u16string_view aText, Spacing spacing);
  float MeasureStringWidth(std::u16string_view aText, Spacing spacing);
  float MeasureStringHeight(std::u16string_view aText, Spacing spacing);
  // Wrapped. A word is never split, so the widest line may be wider than the limit.
  float MeasureStringHeight(std::u16string_view aText, float aMaxWidth, Spacing spacing,
                            float* aRealMaxWidth = nullptr);

  // The wrapping that measuring and layout share, of a text whose images have been processed.
  struct Line {
    size_t start;
    // Just past the last character that is not white space, and past the last character of any kind.
    size_t visibleEnd;
    size_t end;
    float visibleWidth;
    float width;
    bool wrapped;
  };
  // `place` is given each character that has a record, and its cell's left edge and width. A word that moves to the
  // next line is placed again.
  using Placer = std::function<void(size_t index, size_t line, std::shared_ptr<SymbolInfoBase>, float x, float cell)>;
  std::vector<Line> BreakLines(std::u16string_view text, float maxWidth, Spacing spacing, const Placer& place = {});
  float HeightOfLines(size_t count, float scale) const;

 private:
  char16_t CustomSymbolFor(const std::string& path);
  std::u16string AsDrawn(std::u16string_view text, Spacing spacing);

  bool isLoaded_ = false;
  std::unordered_map<int, std::shared_ptr<SymbolInfoTextureFont>> symbolsInfoDict_;
  std::vector<std::string> fallbackFontNames_;
  int fallbackFontSize_ = 25;
  std::shared_ptr<Font> fallbackFont_;
  // In the order of their characters.
  std::vector<std::shared_ptr<SymbolInfoCustomSprite>> customSymbols_;
  std::map<std::string, char16_t> customSymbolByPath_;
};

}  // namespace fk
