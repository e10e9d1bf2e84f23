/*
 * Shortens a label's text until it fits the width of the frame, and adds an ending to mark the
 * cut. Crop runs once at creation and then at each change of the text, and Cropped does the
 * measuring without changing the label.
 */
#include "ui/cropped_to_frame.h"

#include "engine/scene_object.h"
#include "engine/text.h"
#include "ui/text_2d.h"
#include "ui/texture_font.h"

namespace fk {
namespace {

float WidthAt(const Text2D& label, float scale, std::u32string_view text) {
  TextureFont& font = *label.textureFont();
  const std::u16string units = ToUtf16(ToUtf8(text));
  // Symbols are processed first unless the label shows its markup as text, so that the width
  // matches what is displayed.
  const std::u16string parsed = label.showsMarkupAsText ? units : font.ProcessCustomSymbols(units);
  return font.MeasureStringWidth(parsed, {scale, label.isFixedCharWidth(), label.charWidth(), label.showsMarkupAsText});
}

}  // namespace

void CroppedToFrame::OnCreate() {
  Text2D& label = *object().Get<Text2D>();
  label.AddTextChanged({this, &CroppedToFrame::Crop});
  Crop(label.text());
}

void CroppedToFrame::OnRemove() {
  if (Text2D* label = object().Get<Text2D>()) label->RemoveTextChanged({this, &CroppedToFrame::Crop});
}

std::string CroppedToFrame::Cropped(const Text2D& label, std::string_view text, std::string_view ending, float scale) {
  if (!label.textureFont()) return std::string(text);
  const float room = label.frame().width;
  // In UTF-32 each pop_back removes a whole code point, never part of one.
  std::u32string characters = ToUtf32(text);
  if (WidthAt(label, scale, characters) <= room) return std::string(text);
  const std::u32string end = ToUtf32(ending);
  // Spaces before the cut go too: with the ending "...", "Fire Dragon" can become "Fire..." but
  // not "Fire ...". If no character fits, the ending alone remains.
  while (!characters.empty()) {
    characters.pop_back();
    while (!characters.empty() && IsWhiteSpace(characters.back())) characters.pop_back();
    if (WidthAt(label, scale, characters + end) <= room) break;
  }
  return ToUtf8(characters + end);
}

void CroppedToFrame::Crop(const std::string& text) {
  Text2D& label = *object().Get<Text2D>();
  // Setting the cropped text comes back here once, and then it fits.
  label.SetText(Cropped(label, text, ending, label.scaleFactor() * leastScale));
}

}  // namespace fk
