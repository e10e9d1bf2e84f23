// What a font knows about one character. Metrics are in font pixels.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.h"
#include "ui/fwd.h"

namespace fk {

class Sprite;

struct TextureFontSymbolKerningInfo {
  int nextCharId = 0;
  int amount = 0;
};

class SymbolInfoBase {
 public:
  virtual ~SymbolInfoBase() = default;

  // A UTF-16 unit.
  int charId = 0;
  int xadvance = 0;
  std::vector<TextureFontSymbolKerningInfo> kerningInfo;
  // Built from the list when the font is loaded.
  std::unordered_map<int, int> kerningInfoDict;
  // A glyph's pivot is the pen at the top of the line.
  std::shared_ptr<Sprite> sprite;

  virtual float spriteScale() const { return 1; }
  // From the pen, in units at scale 1.
  virtual Vec3 spritePositionDelta() const { return {}; }
};

// One of the font's own glyphs.
class SymbolInfoTextureFont : public SymbolInfoBase {};

// A picture in the line.
class SymbolInfoCustomSprite : public SymbolInfoBase {
 public:
  SymbolInfoCustomSprite(int id, std::shared_ptr<Sprite> image, std::string path, const TextureFont& font);

  std::string resourceName;

  float spriteScale() const override { return spriteScale_; }
  Vec3 spritePositionDelta() const override { return spritePositionDelta_; }

 private:
  float spriteScale_;
  Vec3 spritePositionDelta_;
};

// A glyph of the fallback font. It has no sprite and no kerning.
class SymbolInfoFallbackFont : public SymbolInfoBase {
 public:
  std::weak_ptr<TextureFont> font;
};

}  // namespace fk
