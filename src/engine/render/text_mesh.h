#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/render/font.h"
#include "engine/render/renderer.h"

namespace fk {

// A plain label in one piece, for text that players type: any Unicode, lines broken only at "\n". It is its own
// renderer, and its bounds follow the text at once. An outline comes from its material.
class TextMesh : public Renderer {
 public:
  // UTF-8. A character that no face has shows as the replacement character.
  std::string text;
  // Null for `Font::kExtraBold`.
  std::shared_ptr<Font> font;
  // The em, in units.
  float characterSize = 0.4f;
  // The point of the text that lies at the object's origin, as a fraction from the bottom left. Its x aligns the lines.
  Vec2 anchor{0.5f, 0.5f};
  // A factor on the font's line height.
  float lineSpacing = 1;
  Color color{1, 1, 1, 1};
  // Whether "<b>" and "<i>" with their closing tags are styles or plain text.
  bool richText = false;

  // As wide as the advances of the longest line.
  Bounds localBounds() const override;
  void Draw(DrawList& list) const override;

 private:
  struct Letter {
    std::shared_ptr<Sprite> sprite;
    Vec2 pen;
    size_t line;
    bool italic;
  };
  // In ems, from the top left, and what it was made from.
  struct Layout {
    std::string text;
    std::shared_ptr<Font> font;
    float lineSpacing = 0;
    bool richText = false;
    std::vector<Letter> letters;
    std::vector<float> lineWidths;
    Vec2 size{0, 0};
  };

  const Layout& layout() const;

  mutable Layout layout_;
};

}  // namespace fk
