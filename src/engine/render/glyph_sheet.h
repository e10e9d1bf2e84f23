// Internal to the renderer.
#pragma once

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/texture.h"

struct FT_FaceRec_;
struct FT_LibraryRec_;

namespace fk {

// The texture of a `Font`, and the faces that fill it. A texel holds its distance from the glyph's contour. All
// measures are texels.
class GlyphSheet : public Texture {
 public:
  // The distances that the values 0 and 255 stand for. A cell has a margin of `kOutside` around its ink.
  static constexpr int kOutside = 12;
  static constexpr int kInside = 4;

  struct Cell {
    float advance = 0;
    // From the pen on the baseline. Empty for a blank.
    Rect quad;
    Rect area;
  };

  // A face that cannot be opened is logged and left out.
  explicit GlyphSheet(const std::vector<std::string>& faceNames);

  float ascent() const;
  float lineHeight() const;
  bool HasCharacter(char32_t character) const { return FaceOf(character); }
  float Kerning(char32_t first, char32_t second) const;

  // Sets room aside, growing the sheet if need be. None when no face has the character or the sheet is full.
  std::optional<Cell> Reserve(char32_t character);
  // Fills in the cell with this area, or all cells, unless that has been done.
  void Rasterise(const Rect& area);
  void RasteriseAll();

  std::span<const uint8_t> distances() const { return distances_; }
  // White, with the glyphs in the alpha.
  const Image& image() override;

 private:
  FT_FaceRec_* FaceOf(char32_t character) const;
  std::optional<Rect> Allocate(int width, int height);
  int OffsetOf(const Rect& area) const { return static_cast<int>(area.y) * width_ + static_cast<int>(area.x); }

  // The faces come after the library, so that they are closed first.
  std::shared_ptr<FT_LibraryRec_> library_;
  std::vector<std::shared_ptr<FT_FaceRec_>> faces_;
  std::unordered_map<char32_t, Cell> cells_;
  // The cells that are still blank, by the offset of their first texel.
  std::unordered_map<int, char32_t> pending_;
  // Empty until the first glyph is drawn.
  std::vector<uint8_t> distances_;
  glm::ivec2 cursor_{0, 0};
  int rowHeight_ = 0;
};

}  // namespace fk
