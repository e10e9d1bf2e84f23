/*
 * Lays a text out in ems and draws it letter by letter. The layout is cached, and localBounds and
 * Draw both fetch it through layout(), applying `characterSize` and `anchor` themselves, so
 * changing those or the colour needs no new layout.
 */
#include "engine/render/text_mesh.h"

#include <algorithm>

#include "engine/render/draw_list.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace fk {
namespace {

constexpr float kItalicSlant = 0.2f;
constexpr char32_t kReplacementCharacter = 0xfffd;

// Takes an opening or a closing tag off the front of the text.
bool TakeTag(std::u32string_view& text, std::u32string_view opening, std::u32string_view closing, bool& style) {
  for (const std::u32string_view tag : {opening, closing}) {
    if (!text.starts_with(tag)) continue;
    text.remove_prefix(tag.size());
    // Styles are flags and are not counted: one closing tag ends a style however often it was
    // opened.
    style = tag == opening;
    return true;
  }
  return false;
}

}  // namespace

const TextMesh::Layout& TextMesh::layout() const {
  // Whatever the layout depends on must be compared here and stored below, or a change to it would
  // leave old letters showing.
  if (layout_.text == text && layout_.font == font && layout_.lineSpacing == lineSpacing &&
      layout_.richText == richText) {
    return layout_;
  }
  // The members not listed are reset too, which empties the letters and widths and zeroes the
  // size.
  layout_ = {text, font, lineSpacing, richText};
  const std::shared_ptr<Font> plain = font ? font : Font::Load(Font::kExtraBold);
  const float lineHeight = plain->lineHeight() / plain->size();
  const std::u32string characters = ToUtf32(text);

  // The pen follows the baseline, which lies one ascent below the top.
  Vec2 pen(0, -plain->ascent() / plain->size());
  bool bold = false, italic = false;
  for (std::u32string_view rest = characters; !rest.empty();) {
    if (richText && (TakeTag(rest, U"<b>", U"</b>", bold) || TakeTag(rest, U"<i>", U"</i>", italic))) continue;
    char32_t character = rest.front();
    rest.remove_prefix(1);
    if (character == '\n') {
      layout_.lineWidths.push_back(std::exchange(pen.x, 0));
      pen.y -= lineHeight * lineSpacing;
    }
    // A newline, already handled above, is skipped here together with the other control
    // characters.
    if (character < ' ') continue;

    Font& face = bold ? *Font::Load(Font::kExtraBold) : *plain;
    if (!face.HasCharacter(character)) character = kReplacementCharacter;
    const std::optional<Glyph> glyph = face.RequestGlyph(character);
    if (!glyph) continue;
    layout_.letters.push_back({face.MakeSprite(character, face.size(), 0), pen, layout_.lineWidths.size(), italic});
    // Without kerning, a text is exactly as wide as its characters together, which those who fit names rely on.
    pen.x += glyph->advance / face.size();
  }
  // The last line has no newline to record it, so `lineWidths` is never empty below. Two lines at
  // a spacing of 1.5 are 2.5 line heights tall.
  layout_.lineWidths.push_back(pen.x);
  const float breaks = static_cast<float>(layout_.lineWidths.size() - 1);
  if (!text.empty()) layout_.size = {std::ranges::max(layout_.lineWidths), lineHeight * (1 + breaks * lineSpacing)};
  return layout_;
}

Bounds TextMesh::localBounds() const {
  const Vec2 size = layout().size * characterSize;
  return {Vec3((0.5f - anchor) * size, 0), Vec3(size, 0)};
}

void TextMesh::Draw(DrawList& list) const {
  const Layout& laid = layout();
  for (const Letter& letter : laid.letters) {
    // Each line shifts by its own width, so an anchor x of 0.5 centres every line separately,
    // while y shifts the block as a whole.
    const Vec2 pen = letter.pen + Vec2(-anchor.x * laid.lineWidths[letter.line], (1 - anchor.y) * laid.size.y);
    Mat4 local(characterSize);
    // Shears the letter about its baseline: x grows by 0.2 for each unit of height.
    local[1].x = letter.italic ? kItalicSlant * characterSize : 0;
    local[3] = Vec4(pen * characterSize, 0, 1);
    list.AddSprite(*letter.sprite, letter.sprite->size(), object().worldMatrix() * local, color, *this);
  }
}

}  // namespace fk
