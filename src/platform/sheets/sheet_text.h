// Fitting text into the width of a sheet. Sizes and widths are in the same unit.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace fk {

class Font;

struct SheetFont {
  // The em.
  float size = 0;
  bool bold = false;

  std::shared_ptr<Font> face() const;
  float lineHeight() const { return size * 1.4f; }
  float Width(std::string_view text) const;

  // Breaks at blanks and line feeds, and inside a word that is too long by itself.
  std::vector<std::string> Wrap(std::string_view text, float width) const;
  // One line, with an ellipsis in place of the end or the start that does not fit.
  std::string FitStart(std::string_view text, float width) const;
  std::string FitEnd(std::string_view text, float width) const;
};

}  // namespace fk
