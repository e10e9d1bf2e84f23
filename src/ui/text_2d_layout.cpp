/*
 * Turns the parsed text into placed child objects. A setter calls RequestLayout, which runs
 * CreateLetters at once on a created label and otherwise only sets a flag that OnCreate,
 * textSymbolSprites or worldBounds settles later. CreateLetters removes outdated symbols, fits the
 * scale and lets PlaceSymbols break the lines, make the missing symbols and move them all. Slot i
 * of the symbols belongs to unit i of the parsed text throughout. Measuring uses the same spacing
 * and scale but makes no symbols.
 */
#include <algorithm>
#include <limits>

#include <fmt/format.h>

#include "core/helpers.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "engine/text.h"
#include "ui/text_2d.h"
#include "ui/text_2d_symbols.h"
#include "ui/texture_font.h"

namespace fk {
namespace {

constexpr float kFitPrecision = 0.001f;

TextureFont::Spacing SpacingOf(const Text2D& label, float scale) {
  return {scale, label.isFixedCharWidth(), label.charWidth(), label.showsMarkupAsText};
}

// How far the alignment moves a line, and how much it adds to each white space in it.
struct LineShift {
  float start = 0;
  float perSpace = 0;
};

LineShift ShiftOf(const TextureFont::Line& line, std::u16string_view text, TTextAlign align, float frameWidth) {
  // With about 3 units of room, Right moves the line by 3 and Center by 1.5, while Justify gives
  // each of two spaces 1.5. A justified line that did not wrap stays at the left.
  const float room = frameWidth + TextureFont::widthEpsilon - line.visibleWidth;
  if (align == TTextAlign::Right) return {.start = room};
  if (align == TTextAlign::Center) return {.start = room / 2};
  if (align == TTextAlign::Left || !line.wrapped) return {};
  const auto spaces = std::ranges::count_if(text.substr(line.start, line.visibleEnd - line.start), IsWhiteSpace);
  return {.perSpace = spaces > 0 ? room / spaces : 0};
}

float ShareAbove(TVerticalTextAlign align) {
  return align == TVerticalTextAlign::Top ? 0 : align == TVerticalTextAlign::Middle ? 0.5f : 1;
}

}  // namespace

float Text2D::MeasureStringWidth() const {
  return textureFont_ ? textureFont_->MeasureStringWidth(textParsed_, SpacingOf(*this, internalScaleFactor())) : 0;
}

float Text2D::MeasureStringHeight() const {
  return textureFont_ ? textureFont_->MeasureStringHeight(textParsed_, SpacingOf(*this, internalScaleFactor())) : 0;
}

float Text2D::MeasureStringHeight(float aMaxWidth) const {
  if (!textureFont_) return 0;
  return textureFont_->MeasureStringHeight(textParsed_, aMaxWidth, SpacingOf(*this, internalScaleFactor()));
}

// While a layout is pending the stored scale is out of date, so it is worked out afresh without
// being stored.
float Text2D::internalScaleFactor() const { return layoutIsPending_ ? FittedScale() : internalScaleFactor_; }

float Text2D::FittedScale() const {
  if (!fitToFrameText_ || !textureFont_ || textParsed_.empty()) return scaleFactor_;
  if (!wrapText_) {
    // Without wrapping, one measurement is enough: text of 8 by 1 in a frame of 4 by 1 gets half
    // the scale.
    const Vec2 size = textureFont_->MeasureString(textParsed_, SpacingOf(*this, scaleFactor_));
    return scaleFactor_ * std::min(size.x > frame_.width ? frame_.width / size.x : 1,
                                   size.y > frame_.height ? frame_.height / size.y : 1);
  }

  float widestLine = 0;
  const auto isTooTall = [&](float scale) {
    return textureFont_->MeasureStringHeight(textParsed_, frame_.width, SpacingOf(*this, scale), &widestLine) >
           frame_.height;
  };
  float scale = scaleFactor_;
  if (isTooTall(scale)) {
    // Wrapping makes the height jump as words change lines, so the scale is found by halving.
    // `tooTall` stays too tall and `scale` stays at a value that fits, or at 0. From 1 it tries
    // 0.5, then 0.75 or 0.25, and ends after ten steps with the fitting side.
    float tooTall = std::exchange(scale, 0);
    while (tooTall - scale > kFitPrecision) {
      const float middle = (tooTall + scale) / 2;
      (isTooTall(middle) ? tooTall : scale) = middle;
    }
  }
  // Wrapping may still leave a line wider than the frame: a width of 5 in a frame of 4 takes the
  // scale down to 0.8 of its value.
  return widestLine > frame_.width ? scale * frame_.width / widestLine : scale;
}

void Text2D::RequestLayout() {
  layoutIsPending_ = true;
  // Before creation only the flag is set, so many setters cost one layout.
  if (isCreated()) CreateLetters(true);
}

void Text2D::FinishPendingLayout() {
  if (layoutIsPending_) CreateLetters(true);
}

const std::vector<Ref<Text2DSymbolBase>>& Text2D::textSymbolSprites() {
  FinishPendingLayout();
  return textSymbolSprites_;
}

Bounds Text2D::worldBounds() {
  FinishPendingLayout();
  // The box is kept in local units, so moving the object needs no new layout.
  return textBounds_.Transformed(object().worldMatrix());
}

void Text2D::CreateLetters(bool reuseSymbolInfo) {
  layoutIsPending_ = false;
  textBounds_ = {};
  if (reuseSymbolInfo) {
    // This must come before the resize, which would drop the references to symbols past the new
    // end while their objects lived on.
    DropChangedSymbols();
  } else {
    DestroyAllSymbols();
  }
  textSymbolSprites_.resize(textParsed_.size());
  if (!textureFont_) {
    if (text_.empty()) return;
    qrvPlugin::qrvDebug::Log("Texture font is not assigned for Text2D (" + object().name + ")", &object());
    return;
  }
  TryFitToFrame();
  if (!textParsed_.empty()) PlaceSymbols();
}

void Text2D::DropChangedSymbols() {
  for (size_t i = 0; i < textSymbolSprites_.size(); ++i) {
    Text2DSymbolBase* const symbol = textSymbolSprites_[i];
    if (!symbol) continue;
    const SymbolInfoBase* const record = symbol->symbolInfo();
    // Going from "cat" to "cart" keeps slots 0 and 1, replaces slot 2 and leaves slot 3 to be
    // made. Pictures are always remade, which also picks up changes of hideImgs and colorizeImgs.
    if (i >= textParsed_.size() || !record || record->charId != textParsed_[i] ||
        dynamic_cast<const SymbolInfoCustomSprite*>(record)) {
      DestroyOneSymbol(*symbol);
      textSymbolSprites_[i] = nullptr;
    }
  }
}

void Text2D::PlaceSymbols() {
  const float scale = internalScaleFactor_;
  const float unitsPerPixel = scale / textureFont_->pixelsToUnit;
  // From the top left of the text, before alignment.
  std::vector<Vec3> positions(textParsed_.size());
  const auto place = [&](size_t i, size_t line, std::shared_ptr<SymbolInfoBase> record, float x, float cell) {
    // Centres the character in its cell, which matters with a fixed width: an advance of 6 in a
    // cell of 10 starts 2 further right.
    const float centring = (cell - record->xadvance * unitsPerPixel) / 2;
    const float lineTop = -static_cast<float>(line) * textureFont_->lineHeight * unitsPerPixel;
    positions[i] = Vec3(x + centring, lineTop, 0) + record->spritePositionDelta() * Vec3(scale, scale, 1);
    const float size = scale * record->spriteScale();
    // The record may be moved away here, so everything needed from it is read above. A reused
    // symbol only gets its new scale.
    Text2DSymbolBase& symbol = textSymbolSprites_[i] ? *textSymbolSprites_[i] : MakeSymbol(i, std::move(record));
    symbol.object().SetLocalScale({size, size, 1});
  };
  const float maxWidth = wrapText_ ? frame_.width : std::numeric_limits<float>::infinity();
  const auto lines = textureFont_->BreakLines(textParsed_, maxWidth, SpacingOf(*this, scale), place);

  const float height = textureFont_->HeightOfLines(lines.size(), scale);
  // For text 1 high in a frame of 4, Middle lowers the top by 1.5 and Bottom by 3. Text taller
  // than the frame sticks out above it instead.
  const float top = frame_.y - (frame_.height - height) * ShareAbove(verticalTextAlign_);
  float left = std::numeric_limits<float>::max();
  float right = std::numeric_limits<float>::lowest();
  for (const TextureFont::Line& line : lines) {
    auto [shift, perSpace] = ShiftOf(line, textParsed_, textAlign_, frame_.width);
    left = std::min(left, frame_.x + shift);
    for (size_t i = line.start; i < line.end; ++i) {
      const bool isTrailing = i >= line.visibleEnd;
      if (Text2DSymbolBase* symbol = textSymbolSprites_[i]) {
        symbol->object().SetLocalPosition(positions[i] + Vec3(frame_.x + (isTrailing ? 0 : shift), top, 0));
      }
      // Added after the space itself is placed, so only what follows moves. With 1.5 for each
      // space, the second word moves by 1.5 and the third by 3.
      if (!isTrailing && IsWhiteSpace(textParsed_[i])) shift += perSpace;
    }
    // By now `shift` includes the widened spaces, so the box reaches the end of a justified line.
    right = std::max(right, frame_.x + shift + line.visibleWidth);
  }
  textBounds_ = Bounds::MinMax({left, top - height, 0}, {right, top, 0});
}

Text2DSymbolBase& Text2D::MakeSymbol(size_t index, std::shared_ptr<SymbolInfoBase> record) {
  SceneObject& child = object().AddChild(fmt::format("Symbol nr.: {}; (char id: {})", index, record->charId));
  const auto showSprite = [&](Text2DSymbolBase& symbol) {
    symbol.sr = child.Add<SpriteRenderer>();
    symbol.sr->sprite = record->sprite;
  };

  Text2DSymbolBase* symbol = nullptr;
  if (auto image = std::dynamic_pointer_cast<SymbolInfoCustomSprite>(record)) {
    auto& picture = child.Add<Text2DSymbolFromCustomSprite>();
    // A hidden picture still gets its object and slot, but no sprite renderer.
    if (!hideImgs) {
      showSprite(picture);
      picture.symbolInfoCustomSprite = std::move(image);
      picture.colorize = colorizeImgs;
    }
    symbol = &picture;
  } else if (auto fallback = std::dynamic_pointer_cast<SymbolInfoFallbackFont>(record)) {
    auto& quad = child.Add<Text2DSymbolFromFallbackFont>();
    quad.Initialize(std::move(fallback));
    quad.colorize = true;
    symbol = &quad;
  } else {
    auto& glyph = child.Add<Text2DSymbolFromTextureFont>();
    showSprite(glyph);
    glyph.symbolInfoTextureFont = record;
    glyph.colorize = true;
    symbol = &glyph;
  }
  // Comes after `sr` is set, because that decides between the label's material and the fallback
  // one.
  StyleRenderer(*symbol);
  symbol->SetColor(color_);
  textSymbolSprites_[index] = symbol;
  return *symbol;
}

void Text2D::DestroyAllSymbols() {
  for (Ref<Text2DSymbolBase>& symbol : textSymbolSprites_) {
    if (symbol) DestroyOneSymbol(*symbol);
    symbol = nullptr;
  }
}

void Text2D::DestroyOneSymbol(Text2DSymbolBase& element) {
  // Hides the symbol first, so it is out of view whenever Destroy takes effect.
  element.object().SetActive(false);
  element.object().Destroy();
}

}  // namespace fk
