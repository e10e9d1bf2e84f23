#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/event.h"
#include "engine/math.h"
#include "ui/action_assigner.h"
#include "ui/fwd.h"
#include "ui/observable_text.h"

namespace fk {

class Font;
class Material;
class SymbolInfoBase;

enum class TTextProvider { Field, Translation, OtherText };
enum class TTextAlign { Left, Justify, Right, Center };
enum class TVerticalTextAlign { Top, Middle, Bottom };

// The label of every screen: one child object for each character, wrapped, aligned and shrunk inside a frame.
// "<img>Icons/heal</img>" in the text shows that picture in the line.
//
// A label does no work while nothing changes. Before it is first active it can be set and measured, but puts off
// making its symbols.
class Text2D : public Component, public IText {
 public:
  // Unlike the plain observable values, a label does not call a new subscriber at once.
  Event<const std::string&> textChanged;
  // What the provider OtherText follows.
  InterfaceSelect otherText;
  // Images keep their space but are not drawn; images take the label's colour.
  bool hideImgs = false;
  bool colorizeImgs = false;
  // For names that others have chosen. Set it before the text.
  bool showsMarkupAsText = false;

  // The text.
  std::string text() const override { return text_; }
  void SetText(std::string text) override;
  void AddTextChanged(TextHandler handler) override { textChanged.Add(std::move(handler)); }
  void RemoveTextChanged(const TextHandler& handler) override { textChanged.Remove(handler); }
  TTextProvider textProvider() const { return textProvider_; }
  void SetTextProvider(TTextProvider provider);
  // Shows only with the provider Translation.
  const std::string& translationStringId() const { return translationStringId_; }
  void SetTranslationStringId(std::string id);

  // Layout. The frame is in local units; its x is the left edge and its y the top, and it reaches down from there.
  // With the game's fonts the scale is the size of the em in units.
  const std::shared_ptr<TextureFont>& textureFont() const { return textureFont_; }
  void SetTextureFont(std::shared_ptr<TextureFont> font);
  Rect frame() const { return frame_; }
  void SetFrame(Rect frame) { Change(frame_, frame); }
  float scaleFactor() const { return scaleFactor_; }
  void SetScaleFactor(float scale) { Change(scaleFactor_, internalScaleFactor_ = scale); }
  // The scale after fitting.
  float internalScaleFactor() const;
  bool wrapText() const { return wrapText_; }
  void SetWrapText(bool wrap) { Change(wrapText_, wrap); }
  bool fitToFrameText() const { return fitToFrameText_; }
  void SetFitToFrameText(bool fit) { Change(fitToFrameText_, fit); }
  TTextAlign textAlign() const { return textAlign_; }
  void SetTextAlign(TTextAlign align) { Change(textAlign_, align); }
  TVerticalTextAlign verticalTextAlign() const { return verticalTextAlign_; }
  void SetVerticalTextAlign(TVerticalTextAlign align) { Change(verticalTextAlign_, align); }
  bool isFixedCharWidth() const { return isFixedCharWidth_; }
  void SetIsFixedCharWidth(bool fixed) { Change(isFixedCharWidth_, fixed); }
  // In font pixels.
  int charWidth() const { return charWidth_; }
  void SetCharWidth(int width) { Change(charWidth_, width); }

  // Drawing.
  Color color() const { return color_; }
  void SetColor(Color color);
  const std::shared_ptr<Material>& material() const { return material_; }
  void SetMaterial(std::shared_ptr<Material> material);
  const std::string& sortingLayerName() const { return sortingLayerName_; }
  void SetSortingLayerName(std::string name);
  int sortingOrder() const { return sortingOrder_; }
  void SetSortingOrder(int order);

  // Measuring, in local units, at the scale after fitting. Only the last one wraps.
  Vec2 MeasureString() const { return {MeasureStringWidth(), MeasureStringHeight()}; }
  float MeasureStringWidth() const;
  float MeasureStringHeight() const;
  float MeasureStringHeight(float aMaxWidth) const;

  // What a player reads: the text without its images, and the box around it in the world.
  std::string shownText() const;
  Bounds worldBounds();
  // One slot for each UTF-16 unit of the text; line breaks and characters without a glyph leave theirs empty.
  const std::vector<Ref<Text2DSymbolBase>>& textSymbolSprites();

  // The steps of a layout, which the setters run by themselves.
  void UpdateAssignedText();
  void TryFitToFrame() { internalScaleFactor_ = FittedScale(); }
  void CreateLetters(bool reuseSymbolInfo);
  void UpdateFallbackTextMaterial();
  void DestroyAllSymbols();
  static void DestroyOneSymbol(Text2DSymbolBase& element);

  void LanguageChanged();
  void OtherTextChanged(const std::string& newText);
  void OnFontTextureRebuilt(Font& changedFont);

  void OnCreate() override;
  void OnRemove() override;

 private:
  template <class T>
  void Change(T& setting, T value) {
    setting = value;
    RequestLayout();
  }
  void RequestLayout();
  void FinishPendingLayout();
  float FittedScale() const;
  void DropChangedSymbols();
  void PlaceSymbols();
  Text2DSymbolBase& MakeSymbol(size_t index, std::shared_ptr<SymbolInfoBase> record);
  void StyleRenderer(Text2DSymbolBase& symbol);
  void StyleRenderers();
  void FollowOtherText();
  void StopFollowing();

  std::vector<Ref<Text2DSymbolBase>> textSymbolSprites_;
  std::shared_ptr<TextureFont> textureFont_;
  std::shared_ptr<Material> material_;
  std::shared_ptr<Material> fallbackTextMaterial_;
  Rect frame_{0, 0, 1, 1};
  std::string text_ = "sample text";
  std::u16string textParsed_;
  float scaleFactor_ = 1;
  float internalScaleFactor_ = 1;
  bool wrapText_ = true;
  bool fitToFrameText_ = false;
  TTextAlign textAlign_ = TTextAlign::Left;
  TVerticalTextAlign verticalTextAlign_ = TVerticalTextAlign::Top;
  Color color_;
  bool isFixedCharWidth_ = false;
  int charWidth_ = 0;
  std::string translationStringId_;
  TTextProvider textProvider_ = TTextProvider::Field;
  Ref<IText> followed_;
  std::string sortingLayerName_ = "Default";
  int sortingOrder_ = 0;
  bool layoutIsPending_ = false;
  // Around the laid-out lines, in local units.
  Bounds textBounds_;
};

}  // namespace fk
