// The components of a label's letters. The label makes, places and destroys them.
#pragma once

#include <memory>

#include "engine/component.h"
#include "ui/symbol_info.h"

namespace fk {

class Font;
class MeshRenderer;
class Renderer;
class SpriteRenderer;

class Text2DSymbolBase : public Component {
 public:
  Ref<SpriteRenderer> sr;
  // Whether it takes the label's colour.
  bool colorize = false;

  virtual const SymbolInfoBase* symbolInfo() const { return nullptr; }
  virtual void SetColor(Color color);
  // Null for a hidden image.
  virtual Renderer* renderer() const;
};

class Text2DSymbolFromTextureFont : public Text2DSymbolBase {
 public:
  std::shared_ptr<SymbolInfoBase> symbolInfoTextureFont;

  const SymbolInfoBase* symbolInfo() const override { return symbolInfoTextureFont.get(); }
};

class Text2DSymbolFromCustomSprite : public Text2DSymbolBase {
 public:
  std::shared_ptr<SymbolInfoCustomSprite> symbolInfoCustomSprite;

  const SymbolInfoBase* symbolInfo() const override { return symbolInfoCustomSprite.get(); }
};

// A quad cut from the fallback font's texture. That texture keeps its glyphs, but moves them when it grows.
class Text2DSymbolFromFallbackFont : public Text2DSymbolBase {
 public:
  std::shared_ptr<SymbolInfoFallbackFont> symbolInfoFallbackFont;
  Ref<MeshRenderer> mr;

  void Initialize(std::shared_ptr<SymbolInfoFallbackFont> record);
  void RebuildMesh();
  void DestroyMesh();
  void OnFontTextureRebuilt(Font& changedFont);

  const SymbolInfoBase* symbolInfo() const override { return symbolInfoFallbackFont.get(); }
  void SetColor(Color color) override;
  Renderer* renderer() const override;
  void OnRemove() override;

 private:
  Color color_;
};

}  // namespace fk
