// The label's text and where it comes from. Its layout is in text_2d_layout.cpp.
#include "ui/text_2d.h"

#include "engine/log.h"
#include "engine/render/font.h"
#include "engine/render/renderer.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "ui/text_2d_symbols.h"
#include "ui/texture_font.h"
#include "ui/translation_manager.h"

namespace fk {

void Text2D::SetText(std::string text) {
  // An equal text costs no layout and raises nothing, which also ends the round when two labels
  // follow each other.
  if (text == text_) return;
  text_ = text;
  // The layout reads only the parsed text, so parsing comes first. Handlers get the local copy,
  // which stays the same even if one of them sets the text again.
  UpdateAssignedText();
  RequestLayout();
  textChanged.Raise(text);
}

void Text2D::UpdateAssignedText() {
  // Custom symbols need a font to be parsed. SetTextureFont calls this again, so a text set
  // earlier is not lost.
  if (!textureFont_) return;
  textParsed_ = showsMarkupAsText ? ToUtf16(text_) : textureFont_->ProcessCustomSymbols(ToUtf16(text_));
}

std::string Text2D::shownText() const {
  std::u16string shown = textParsed_;
  // Pictures stand in the parsed text as single units from a reserved range, so dropping that
  // range leaves only the readable characters.
  std::erase_if(shown, [](char16_t unit) {
    return unit >= TextureFont::customSymbolCharIdStart && unit <= TextureFont::customSymbolCharIdEnd;
  });
  return std::string(Trim(ToUtf8(shown)));
}

void Text2D::SetTextureFont(std::shared_ptr<TextureFont> font) {
  textureFont_ = std::move(font);
  fallbackTextMaterial_.reset();
  UpdateAssignedText();
  // All symbols must go, because a layout keeps those whose character id is unchanged and would
  // leave glyphs of the old font in place.
  DestroyAllSymbols();
  RequestLayout();
}

void Text2D::SetTextProvider(TTextProvider provider) {
  textProvider_ = provider;
  Event<>& languageChanged = TranslationManager::instance().languageChangedEvent;
  if (provider == TTextProvider::Translation) {
    LanguageChanged();
    languageChanged.AddOnce(this, &Text2D::LanguageChanged);
  } else {
    languageChanged.Remove(this, &Text2D::LanguageChanged);
  }
  // Called for every provider, since it also ends the following of a text that is no longer
  // wanted.
  FollowOtherText();
}

void Text2D::SetTranslationStringId(std::string id) {
  translationStringId_ = std::move(id);
  LanguageChanged();
}

void Text2D::LanguageChanged() {
  if (textProvider_ == TTextProvider::Translation) SetText(Translate(translationStringId_));
}

void Text2D::OtherTextChanged(const std::string& newText) {
  if (textProvider_ == TTextProvider::OtherText) SetText(newText);
}

void Text2D::FollowOtherText() {
  // The old subscription goes first, so a repeated call never leaves two.
  StopFollowing();
  auto* const source = dynamic_cast<IText*>(otherText.behaviourWithInterface.get());
  if (textProvider_ != TTextProvider::OtherText || !source) return;
  if (source == this) {
    LogInfo("SELF: {}", object().Path());
    return;
  }
  followed_ = source;
  source->AddTextChanged({this, &Text2D::OtherTextChanged});
  // A label does not call new subscribers, so its present text is fetched here. If the source did
  // call at once, this second SetText finds an equal text and stops.
  SetText(source->text());
}

void Text2D::StopFollowing() {
  if (followed_) followed_->RemoveTextChanged({this, &Text2D::OtherTextChanged});
  followed_ = nullptr;
}

void Text2D::SetColor(Color color) {
  color_ = color;
  for (Text2DSymbolBase* symbol : textSymbolSprites_) {
    if (symbol) symbol->SetColor(color);
  }
}

void Text2D::SetMaterial(std::shared_ptr<Material> material) {
  material_ = std::move(material);
  // The fallback material is a copy of the old one; StyleRenderers makes a new one if some symbol
  // needs it.
  fallbackTextMaterial_.reset();
  StyleRenderers();
}

void Text2D::SetSortingLayerName(std::string name) {
  sortingLayerName_ = std::move(name);
  StyleRenderers();
}

void Text2D::SetSortingOrder(int order) {
  sortingOrder_ = order;
  StyleRenderers();
}

void Text2D::StyleRenderers() {
  for (Text2DSymbolBase* symbol : textSymbolSprites_) {
    if (symbol) StyleRenderer(*symbol);
  }
}

void Text2D::StyleRenderer(Text2DSymbolBase& symbol) {
  Renderer* const renderer = symbol.renderer();
  if (!renderer) return;
  renderer->SetSortingLayerName(sortingLayerName_);
  renderer->sortingOrder = sortingOrder_;
  if (symbol.sr) {
    renderer->SetMaterial(material_);
    return;
  }
  // Few labels ever show a fallback glyph, so its material is made only now.
  if (!fallbackTextMaterial_) UpdateFallbackTextMaterial();
  if (fallbackTextMaterial_) renderer->SetMaterial(fallbackTextMaterial_);
}

void Text2D::UpdateFallbackTextMaterial() {
  fallbackTextMaterial_.reset();
  // The material then stays null, and the next StyleRenderer of a fallback glyph tries again.
  if (!material_ || !textureFont_ || !textureFont_->fallbackFont()) return;
  // A copy, so that the settings for the alpha-only texture do not reach the glyphs drawn from
  // sprites.
  fallbackTextMaterial_ = std::make_shared<Material>(*material_);
  fallbackTextMaterial_->SetFloat("Alpha8Texture", 1);
  fallbackTextMaterial_->EnableKeyword("ALPHA8TEXTURE_ON");
  OnFontTextureRebuilt(*textureFont_->fallbackFont());
  Font::textureRebuilt().AddOnce(this, &Text2D::OnFontTextureRebuilt);
}

void Text2D::OnFontTextureRebuilt(Font& changedFont) {
  // The event is shared by all fonts, so others are filtered out.
  if (fallbackTextMaterial_ && textureFont_ && textureFont_->fallbackFont() == &changedFont) {
    fallbackTextMaterial_->mainTexture = changedFont.texture();
  }
}

void Text2D::OnCreate() {
  if (textProvider_ == TTextProvider::OtherText) FollowOtherText();
  FinishPendingLayout();
}

void Text2D::OnRemove() {
  DestroyAllSymbols();
  // Without a font, OnFontTextureRebuilt fails its check and does nothing.
  textureFont_.reset();
  StopFollowing();
  // The language and font events drop a dead label by themselves; until it is gone it must not react to them.
  textProvider_ = TTextProvider::Field;
}

}  // namespace fk
