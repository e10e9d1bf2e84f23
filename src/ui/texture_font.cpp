/*
 * Finds the glyph record of a character, and breaks and measures texts with those records. Image
 * markup is first replaced by single characters from a reserved range, so that layout treats an
 * image like a letter. TryGetChar resolves each character, and BreakLines does the layout for all
 * the measuring methods, reporting each cell to an optional callback. The lookup tables are filled
 * by OnLoad at first need.
 */
#include "ui/texture_font.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/render/font.h"
#include "engine/text.h"

namespace fk {
namespace {

constexpr float kNoLimit = std::numeric_limits<float>::infinity();

// Player and server text reaches labels, so a path must not be able to leave the packaged sprites.
bool IsResourcePath(std::string_view path) {
  return !path.empty() && !path.starts_with('/') && path.find("..") == path.npos && path.find('\0') == path.npos;
}

// Kerning belongs to a pair of characters, so the last one of a text has none. The index must lie
// within the text.
int KerningAfter(const SymbolInfoBase& record, std::u16string_view text, size_t index) {
  if (index + 1 == text.size()) return 0;
  const auto pair = record.kerningInfoDict.find(text[index + 1]);
  return pair == record.kerningInfoDict.end() ? 0 : pair->second;
}

// Holds the words on either side on one line, as French does with its quotation marks and before ";:!?".
bool IsNoBreakSpace(char16_t character) {
  return character == u'\u00a0' || character == u'\u2007' || character == u'\u202f';
}

}  // namespace

void TextureFont::OnLoad() {
  // Later calls return at once, so methods can call this whenever they need the tables.
  if (std::exchange(isLoaded_, true)) return;
  for (const auto& glyph : symbolsInfoList) {
    // For a repeated id the first record wins, and likewise for a repeated kerning pair.
    symbolsInfoDict_.emplace(glyph->charId, glyph);
    for (const auto& pair : glyph->kerningInfo) glyph->kerningInfoDict.emplace(pair.nextCharId, pair.amount);
  }
  if (!symbolsInfoList.empty()) pixelsToUnit = symbolsInfoList.front()->sprite->pixelsPerUnit();
}

char16_t TextureFont::CustomSymbolFor(const std::string& path) {
  if (const auto known = customSymbolByPath_.find(path); known != customSymbolByPath_.end()) return known->second;
  // Ids are given out in order, and TryGetChar takes the distance from the start of the range as
  // the index into customSymbols_. Records must therefore not be removed or reordered.
  const size_t id = customSymbolCharIdStart + customSymbols_.size();
  auto sprite = IsResourcePath(path) ? FindSprite(path) : nullptr;
  // A failure isn't remembered, so the same path is looked up again next time.
  if (!sprite || id > customSymbolCharIdEnd) return replacementChar;
  OnLoad();
  customSymbols_.push_back(std::make_shared<SymbolInfoCustomSprite>(id, std::move(sprite), path, *this));
  return customSymbolByPath_[path] = static_cast<char16_t>(id);
}

std::u16string TextureFont::ProcessCustomSymbols(std::u16string_view origText) {
  constexpr std::u16string_view kOpen = u"<img>";
  constexpr std::u16string_view kClose = u"</img>";
  std::u16string output;
  std::u16string_view rest = origText;
  for (size_t open; (open = rest.find(kOpen)) != rest.npos;) {
    output += rest.substr(0, open);
    rest.remove_prefix(open + kOpen.size());
    // An opening tag without a closing one is dropped, and the text after it stays.
    if (const size_t close = rest.find(kClose); close != rest.npos) {
      output += CustomSymbolFor(ToUtf8(rest.substr(0, close)));
      rest.remove_prefix(close + kClose.size());
    }
  }
  return output += rest;
}

std::shared_ptr<SymbolInfoBase> TextureFont::TryGetChar(char16_t key) {
  OnLoad();
  // A character of the reserved range that has no image yet goes on to the ordinary lookup.
  if (key >= customSymbolCharIdStart && key - customSymbolCharIdStart < std::ssize(customSymbols_)) {
    return customSymbols_[key - customSymbolCharIdStart];
  }
  if (const auto own = symbolsInfoDict_.find(key); own != symbolsInfoDict_.end()) return own->second;
  if (const auto glyph = fallbackFont() ? fallbackFont_->RequestGlyph(key) : std::nullopt) {
    auto record = std::make_shared<SymbolInfoFallbackFont>();
    record->charId = key;
    record->xadvance = RoundToInt(glyph->advance);
    // The weak reference lets the font go while letters still hold this record, so its users have
    // to lock it first.
    record->font = weak_from_this();
    return record;
  }
  const auto replacement = symbolsInfoDict_.find(replacementChar);
  // Without a replacement glyph the result is null, and BreakLines gives such a character no
  // width.
  return replacement == symbolsInfoDict_.end() ? nullptr : replacement->second;
}

Font* TextureFont::fallbackFont() {
  // The fallback font is made on first use, and only if names are set.
  if (!fallbackFont_ && !fallbackFontNames_.empty()) FallbackFontUpdated();
  return fallbackFont_.get();
}

void TextureFont::SetFallbackFontNames(std::vector<std::string> names) {
  fallbackFontNames_ = std::move(names);
  FallbackFontUpdated();
}

void TextureFont::SetFallbackFontSize(int size) {
  fallbackFontSize_ = std::max(size, 1);
  FallbackFontUpdated();
}

void TextureFont::FallbackFontUpdated() {
  DestroyFallbackFont();
  if (fallbackFontNames_.empty()) return;
  fallbackFont_ = std::make_shared<Font>(fallbackFontNames_, fallbackFontSize_);
  fallbackFont_->RequestGlyph(U'.');
  // This must come after fallbackFont_ is set: listeners compare the font they are given with
  // fallbackFont(), and rebuild their quads from it.
  Font::textureRebuilt().Raise(*fallbackFont_);
}

// Goes through the text with line.end as its cursor and falls back to beforeWord when a word
// doesn't fit. With cells of width 1 and a limit of 5, "aaa bbb" overflows at the second b; the
// first line then ends after the space, and the scan starts again at the first b. A line's width
// includes its trailing spaces, its visibleWidth doesn't.
std::vector<TextureFont::Line> TextureFont::BreakLines(std::u16string_view text, float maxWidth, Spacing spacing,
                                                       const Placer& place) {
  OnLoad();
  const float unitsPerPixel = spacing.scale / pixelsToUnit;
  std::vector<Line> lines;
  Line line{};
  // The line as it was just before the current word.
  Line beforeWord{};
  const auto close = [&](Line finished, size_t nextStart) {
    lines.push_back(finished);
    line = beforeWord = {.start = nextStart, .visibleEnd = nextStart, .end = nextStart};
  };

  while (line.end < text.size()) {
    const size_t i = line.end;
    if (text[i] == u'\r' || text[i] == u'\n') {
      // A carriage return with a line feed counts as one break.
      close(line, i + (text.substr(i, 2) == u"\r\n" ? 2 : 1));
      continue;
    }
    const bool isSpace = IsWhiteSpace(text[i]);
    // A no-break space doesn't start a new word, so the words on both sides of it move to the next
    // line together.
    if (!isSpace && i > 0 && IsWhiteSpace(text[i - 1]) && !IsNoBreakSpace(text[i - 1])) beforeWord = line;
    if (const auto record = TryGetChar(text[i])) {
      const float cell = (spacing.isFixedCharWidth ? spacing.fixedCharWidth : record->xadvance) * unitsPerPixel;
      // A word that starts its line is not broken but runs over the limit; wrapping it would
      // repeat forever. Spaces may hang over the edge too.
      if (line.width + cell > maxWidth + widthEpsilon && beforeWord.end > line.start && !isSpace) {
        beforeWord.wrapped = true;
        close(beforeWord, beforeWord.end);
        continue;
      }
      // A character of a word that wraps is reported a second time with its new line, so the later
      // call has to replace the earlier one.
      if (place) place(i, lines.size(), record, line.width, cell);
      line.width += cell + (spacing.isFixedCharWidth ? 0 : KerningAfter(*record, text, i) * unitsPerPixel);
    }
    ++line.end;
    if (!isSpace) {
      line.visibleEnd = line.end;
      line.visibleWidth = line.width;
    }
  }
  // A text that ends in a line break gets an empty last line: "a" with a break after it makes two.
  if (!text.empty()) lines.push_back(line);
  return lines;
}

float TextureFont::HeightOfLines(size_t count, float scale) const {
  // All lines but one count with lineHeight: three lines with a lineHeight of 20 and an
  // origLineHeight of 16 take 56 pixels before scaling. The test for zero keeps the unsigned count
  // - 1 from wrapping round.
  return count == 0 ? 0 : ((count - 1) * lineHeight + origLineHeight) * scale / pixelsToUnit;
}

std::u16string TextureFont::AsDrawn(std::u16string_view text, Spacing spacing) {
  return spacing.markupAsText ? std::u16string(text) : ProcessCustomSymbols(text);
}

Vec2 TextureFont::MeasureString(std::u16string_view aText, Spacing spacing) {
  // Without a limit only the line breaks in the text itself split it.
  const std::vector<Line> lines = BreakLines(AsDrawn(aText, spacing), kNoLimit, spacing);
  Vec2 size(0, HeightOfLines(lines.size(), spacing.scale));
  for (const Line& line : lines) size.x = std::max(size.x, line.width);
  return size;
}

float TextureFont::MeasureStringWidth(std::u16string_view aText, Spacing spacing) {
  return MeasureString(aText, spacing).x;
}

float TextureFont::MeasureStringHeight(std::u16string_view aText, Spacing spacing) {
  return MeasureString(aText, spacing).y;
}

float TextureFont::MeasureStringHeight(std::u16string_view aText, float aMaxWidth, Spacing spacing,
                                       float* aRealMaxWidth) {
  const std::vector<Line> lines = BreakLines(AsDrawn(aText, spacing), aMaxWidth, spacing);
  if (aRealMaxWidth) {
    *aRealMaxWidth = 0;
    // Trailing spaces don't count here, whereas MeasureString includes them.
    for (const Line& line : lines) *aRealMaxWidth = std::max(*aRealMaxWidth, line.visibleWidth);
  }
  // Even an empty text takes one line here.
  return HeightOfLines(std::max<size_t>(lines.size(), 1), spacing.scale);
}

}  // namespace fk
