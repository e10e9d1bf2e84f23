/*
 * Measures text by adding up the advances of its characters, and uses that to wrap it or cut it to
 * a width. Everything is counted in whole code points, so a cut never splits a UTF-8 sequence.
 * Wrap and both Fit methods share CountFitting, which takes characters in either direction.
 */
#include "platform/sheets/sheet_text.h"

#include <algorithm>
#include <ranges>

#include "engine/render/font.h"
#include "engine/text.h"

namespace fk {
namespace {

constexpr char kEllipsis[] = "…";

float Advance(Font& face, float size, char32_t character) {
  std::optional<Glyph> glyph = face.RequestGlyph(character);
  // A character that the font lacks is measured as the replacement character, and as nothing if
  // that is missing too.
  if (!glyph) glyph = face.RequestGlyph(U'\uFFFD');
  return glyph ? glyph->advance * size / face.size() : 0;
}

// How many of the first characters fit.
std::size_t CountFitting(const SheetFont& font, const auto& characters, float width) {
  const std::shared_ptr<Font> face = font.face();
  std::size_t count = 0;
  for (const char32_t character : characters) {
    width -= Advance(*face, font.size, character);
    // Text that fills the width exactly still fits.
    if (width < 0) break;
    ++count;
  }
  return count;
}

}  // namespace

std::shared_ptr<Font> SheetFont::face() const { return Font::Load(bold ? Font::kExtraBold : Font::kSemibold); }

float SheetFont::Width(std::string_view text) const {
  const std::shared_ptr<Font> font = face();
  float width = 0;
  for (const char32_t character : ToUtf32(text)) width += Advance(*font, size, character);
  return width;
}

std::vector<std::string> SheetFont::Wrap(std::string_view text, float width) const {
  std::vector<std::string> lines;
  for (const std::string& paragraph : Split(text, '\n')) {
    const std::u32string characters = ToUtf32(paragraph);
    std::u32string_view rest = characters;
    do {
      // At least one character a line, or a width too small for any would loop for ever.
      std::size_t count = std::max<std::size_t>(CountFitting(*this, rest, width), 1);
      // The search includes the first character that did not fit: with room for two, "ab cd"
      // breaks at the blank after "ab" and does not split a word.
      const std::size_t blank = count < rest.size() ? rest.rfind(U' ', count) : std::u32string_view::npos;
      if (blank != std::u32string_view::npos) count = blank + 1;
      lines.emplace_back(Trim(ToUtf8(rest.substr(0, count))));
      // An empty paragraph has a count of 1 but nothing to remove; it still yields one empty line.
      rest.remove_prefix(std::min(count, rest.size()));
    } while (!rest.empty());
  }
  return lines;
}

std::string SheetFont::FitStart(std::string_view text, float width) const {
  std::string line = ReplaceAll(std::string(text), "\n", " ");
  if (Width(line) <= width) return line;
  const std::u32string characters = ToUtf32(line);
  return ToUtf8(characters.substr(0, CountFitting(*this, characters, width - Width(kEllipsis)))) + kEllipsis;
}

std::string SheetFont::FitEnd(std::string_view text, float width) const {
  if (Width(text) <= width) return std::string(text);
  const std::u32string characters = ToUtf32(text);
  // Counts from the last character backwards, with room set aside for the ellipsis.
  const std::size_t count = CountFitting(*this, characters | std::views::reverse, width - Width(kEllipsis));
  return kEllipsis + ToUtf8(characters.substr(characters.size() - count));
}

}  // namespace fk
