#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/event.h"
#include "engine/math.h"
#include "engine/render/material.h"
#include "engine/render/sprite.h"

namespace fk {

class GlyphSheet;

// One character of a font, in the font's pixels.
struct Glyph {
  float advance = 0;
  // The quad that shows the glyph, from the pen on the baseline, y up. It has a margin for the outline all round, and
  // no area for a blank.
  Rect quad;
  // The same without the margin.
  Rect ink;
  // Where the quad's picture lies in the font's texture, until that is rebuilt.
  Rect uv;
};

// Turns characters into pictures. Glyphs are distance fields, so they are crisp at any size and can be outlined (see
// `Material::outlineWidth`). Asking for a glyph is cheap: it is not rasterised until it is drawn.
class Font {
 public:
  // The faces that ship with the game. The last two cover the most scripts.
  static constexpr std::string_view kExtraBold = "OpenSans-ExtraBold";
  static constexpr std::string_view kSemibold = "OpenSans-Semibold";
  static constexpr std::string_view kUniversal = "DejaVuSans";
  static constexpr std::string_view kUniversalBold = "DejaVuSans-Bold";

  // Texture pixels to the em. In a font of this size, the font's pixels are its texture's.
  static constexpr int kNativeSize = 64;
  // In ems.
  static constexpr float kMaxOutline = 0.17f;

  // Takes each character from the first of the faces that has it. The size, in pixels to the em, is the unit of all
  // measures and has no effect on sharpness.
  explicit Font(const std::vector<std::string>& faceNames, int size = kNativeSize);
  ~Font();

  // The shared font of one face at the native size, backed by a universal face.
  static std::shared_ptr<Font> Load(std::string_view faceName);
  // Raised when a font's texture has grown, which moves every `Glyph::uv`. Glyph sprites stay valid.
  static Event<Font&>& textureRebuilt();

  int size() const { return size_; }
  // From the top of a line down to the baseline, and from one line to the next.
  float ascent() const;
  float lineHeight() const;

  bool HasCharacter(char32_t character) const;
  // Gives the character a place in the texture, if it has none yet. None when no face has it.
  std::optional<Glyph> RequestGlyph(char32_t character);
  // What to add to the first character's advance when the second follows it.
  float Kerning(char32_t first, char32_t second) const;
  // A sprite whose pivot is the pen at the top of a line, `lineBase` pixels above the baseline. Null when no face has
  // the character; a blank's sprite has no area.
  std::shared_ptr<Sprite> MakeSprite(char32_t character, float pixelsPerUnit, float lineBase);

  std::shared_ptr<Texture> texture() const;
  // Shows the texture on meshes.
  const std::shared_ptr<Material>& material() const { return material_; }

 private:
  float pixelsPerTexel() const { return static_cast<float>(size_) / kNativeSize; }

  std::shared_ptr<GlyphSheet> sheet_;
  std::shared_ptr<Material> material_;
  int size_;
};

}  // namespace fk
