/*
 * Makes scene objects follow the text, size or position of a label. TextToTextSticker runs its
 * steps on the first frame and whenever the followed label raises textChanged. The other two work
 * on a heading: one writes its position into a private material on every late frame, the other
 * scales the shadow's offset once.
 */
#include "ui/text_followers.h"

#include <algorithm>
#include <cmath>

#include "engine/collider.h"
#include "engine/render/material.h"
#include "ui/text_2d.h"
#include "ui/text_2d_symbols.h"

namespace fk {
namespace {

Text2DSymbolBase* FirstSymbol(Text2D& label) {
  for (Text2DSymbolBase* symbol : label.textSymbolSprites()) {
    if (symbol) return symbol;
  }
  return nullptr;
}

}  // namespace

void TextToTextSticker::OnCreate() {
  if (!stickerObject) stickerObject = object().Get<Text2D>();
  if (setColliderWidth && !boxCollider) {
    boxCollider = object().Get<BoxCollider>();
    // A collider of width 120 around a frame of 100 keeps 20 extra. An assigned collider keeps the
    // expandColliderBy that was set with it.
    expandColliderBy = boxCollider->size.x - stickerObject->frame().width;
  }
  stickTo->textChanged.Add(this, &TextToTextSticker::Follow);
}

void TextToTextSticker::OnRemove() {
  if (stickTo) stickTo->textChanged.RemoveAllOf(*this);
}

// The order matters: the frame's width depends on the x that Stick sets, and the collider's width
// on that frame.
void TextToTextSticker::Follow() {
  Stick();
  SetMaxTextWidth();
  SetColliderWidth();
}

void TextToTextSticker::Stick() {
  if (!horizontalStick) return;
  Vec3 position = stickerObject->object().position();
  position.x = stickTo->object().position().x + stickTo->MeasureStringWidth() + padding;
  stickerObject->object().SetPosition(position);
}

void TextToTextSticker::SetMaxTextWidth() {
  if (!setMaxTextWidth) return;
  Rect frame = stickerObject->frame();
  // With an end at 10 and the label at 4 the frame is 6 wide. The absolute value also allows an
  // end to the left of the label.
  frame.width = std::abs(maxEndPosition - stickerObject->object().position().x);
  stickerObject->SetFrame(frame);
}

void TextToTextSticker::SetColliderWidth() {
  if (!setColliderWidth) return;
  const float width = stickerObject->frame().width;
  boxCollider->size.x = width + expandColliderBy;
  // Centring on the frame shares the extra between both sides: a width of 100 with 20 extra spans
  // -10 to 110.
  boxCollider->center.x = width / 2;
}

void FancyTextPositionSetter::OnFirstFrame() {
  Text2D* const label = object().Get<Text2D>();
  if (!label || !label->material()) return;
  // The copy keeps the position written below out of other labels that use the same material.
  textMaterial_ = std::make_shared<Material>(*label->material());
  textMaterial_->name += " (Copy)";
  label->SetMaterial(textMaterial_);
}

void FancyTextPositionSetter::OnLateFrame() {
  if (!textMaterial_) return;
  const Vec2 origin = additionalTextureOffset + Vec2(object().position());
  textMaterial_->SetFloat("_WorldX", origin.x);
  textMaterial_->SetFloat("_WorldY", origin.y);
}

void FancyTextOutlinePositioner::OnFirstFrame() {
  // The share of the offset that is left of it however small the text gets.
  constexpr float kLeastShare = 0.2f;
  const Text2DSymbolBase* const first = FirstSymbol(*mainText);
  if (!first || !FirstSymbol(*textOutline) || mainText->scaleFactor() <= 0) return;
  // Letters at scale 0.5 under a scale factor of 1 give a share of 0.6; unshrunk ones give 1. The
  // position is multiplied in place, so a second run would shorten it again.
  const float shrunkTo = first->object().localScale().x / mainText->scaleFactor();
  const float share = shrunkTo * (1 - kLeastShare) + kLeastShare;
  SceneObject& outline = textOutline->object();
  outline.SetLocalPosition(outline.localPosition() * Vec3(share, share, 1));
}

}  // namespace fk
