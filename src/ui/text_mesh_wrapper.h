#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

#include "engine/object.h"

namespace fk {

class TextMesh;

// Measures, wraps and shortens the text of a TextMesh, in world units. It assumes that font and size do not change.
class TextMeshWrapper {
 public:
  explicit TextMeshWrapper(TextMesh& tm);

  float GetTextWidth(std::string_view s);
  float width();
  float height() const;

  // A text that is too wide is cut so that it fits with the ending.
  std::string SubstringWithReplacedEnd(std::string_view s, float maxWidth, std::string_view endsWith);
  // Wraps the label's own text.
  void FitToWidth(float wantedWidth);
  // Breaks before a word with which the line would reach the limit. A space at the end is dropped.
  std::string wrapLine(std::string_view s, float maxLineWidth);

 private:
  float Measure(std::u32string_view characters);
  float CharacterWidth(char32_t character);
  size_t TagLengthAt(std::u32string_view text) const;

  std::unordered_map<char32_t, float> dict_;
  Ref<TextMesh> textMesh_;
};

}  // namespace fk
