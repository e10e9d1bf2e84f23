/*
 * Takes the width of a text as the sum of its characters' widths, and wraps or shortens text by
 * that sum. Measure puts characters into the TextMesh itself for a moment and reads the bounds;
 * dict_ keeps the result, so a character is measured once. A changed font or size would therefore
 * leave stale widths.
 */
#include "ui/text_mesh_wrapper.h"

#include "engine/log.h"
#include "engine/render/text_mesh.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace fk {

TextMeshWrapper::TextMeshWrapper(TextMesh& tm) : textMesh_(tm) {
  if (!tm.object().activeInHierarchy()) {
    LogWarning("Can't wrap correctly because TextMesh is disabled in initializaion ({})", tm.object().Path());
    return;
  }
  const float letter = CharacterWidth(U'a');
  // A space is measured between two letters: if "a a" is 2.5 wide and "a" is 1, it is 0.5.
  dict_[U' '] = Measure(U"a a") - 2 * letter;
}

float TextMeshWrapper::Measure(std::u32string_view characters) {
  std::string shown = std::exchange(textMesh_->text, ToUtf8(characters));
  const float measured = textMesh_->bounds().size.x;
  textMesh_->text = std::move(shown);
  return measured;
}

float TextMeshWrapper::CharacterWidth(char32_t character) {
  const auto [entry, isNew] = dict_.try_emplace(character);
  if (isNew) entry->second = Measure({&character, 1});
  return entry->second;
}

// Gives the length of a style tag at the start of the text, or 0. GetTextWidth skips such a tag
// without adding width.
size_t TextMeshWrapper::TagLengthAt(std::u32string_view text) const {
  if (!textMesh_->richText) return 0;
  for (const std::u32string_view tag : {U"<b>", U"</b>", U"<i>", U"</i>"}) {
    if (text.starts_with(tag)) return tag.size();
  }
  return 0;
}

float TextMeshWrapper::GetTextWidth(std::string_view s) {
  // The copy matters: width() passes the label's own text, which Measure swaps out during the
  // loop.
  const std::u32string text = ToUtf32(s);
  float sum = 0;
  for (std::u32string_view rest = text; !rest.empty();) {
    const size_t tag = TagLengthAt(rest);
    if (tag == 0) sum += CharacterWidth(rest[0]);
    rest.remove_prefix(std::max<size_t>(tag, 1));
  }
  return sum;
}

float TextMeshWrapper::width() { return GetTextWidth(textMesh_->text); }

float TextMeshWrapper::height() const { return textMesh_->bounds().size.y; }

std::string TextMeshWrapper::SubstringWithReplacedEnd(std::string_view s, float maxWidth, std::string_view endsWith) {
  if (GetTextWidth(s) <= maxWidth) return std::string(s);
  // If the ending alone is too wide, this is negative, every character is dropped and the ending
  // comes back by itself.
  const float room = maxWidth - GetTextWidth(endsWith);
  std::u32string kept = ToUtf32(s);
  while (!kept.empty() && GetTextWidth(ToUtf8(kept)) > room) kept.pop_back();
  return ToUtf8(kept).append(endsWith);
}

void TextMeshWrapper::FitToWidth(float wantedWidth) {
  if (wantedWidth >= width()) return;
  std::string wrapped;
  for (const std::string& line : Split(textMesh_->text, '\n')) wrapped += wrapLine(line, wantedWidth) + '\n';
  // Takes off the line break added after the last line.
  wrapped.pop_back();
  textMesh_->text = std::move(wrapped);
}

std::string TextMeshWrapper::wrapLine(std::string_view s, float maxLineWidth) {
  // A limit of zero turns wrapping off.
  if (maxLineWidth == 0) return std::string(s);
  if (s.ends_with(' ')) s.remove_suffix(1);
  std::string result;
  float lineWidth = 0;
  while (!s.empty()) {
    // A word includes the space before it.
    std::string word(s.substr(0, s.find(' ', 1)));
    s.remove_prefix(word.size());
    const float wordWidth = GetTextWidth(word);
    // With characters of width 1 and a limit of 10, "aaaa" and " bbbbb" add up to 10 and so are
    // split. The break replaces the space; a first word has none and stays where it is.
    if (lineWidth + wordWidth >= maxLineWidth) {
      if (word[0] == ' ') word[0] = '\n';
      lineWidth = 0;
    }
    lineWidth += wordWidth;
    result += word;
  }
  return result;
}

}  // namespace fk
