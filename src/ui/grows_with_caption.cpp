#include "ui/grows_with_caption.h"

#include <algorithm>

#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/gui_button_2d.h"
#include "ui/sprite_widgets.h"
#include "ui/text_2d.h"

namespace fk {
namespace {

// Shifts smaller than this leave the button as it is, so that rounding never moves it.
constexpr float kLeastChange = 0.001f;
// Added to the text's width, so that a line that only just fits is not wrapped by rounding.
constexpr float kSlack = 0.01f;

std::shared_ptr<Sprite> Pivoted(const std::shared_ptr<Sprite>& sprite, float pivotX) {
  return sprite ? WithPivot(*sprite, {pivotX, sprite->pivot().y}) : nullptr;
}

}  // namespace

void GrowsWithCaption::OnCreate() {
  auto* const renderer = object().Get<SpriteRenderer>();
  if (!caption || !renderer || !renderer->sprite) return;
  baseWidth_ = renderer->localBounds().size.x;
  baseFrame_ = caption->frame();
  baseCaptionPosition_ = caption->object().localPosition();
  if (const auto* collider = object().Get<BoxCollider>()) {
    baseColliderSize_ = collider->size;
    baseColliderCenter_ = collider->center;
  }
  baseSprites_.shown = renderer->sprite;
  const auto* button = object().Get<GUIButton2D>();
  if (button) {
    baseSprites_.up = button->upSprite;
    baseSprites_.down = button->downSprite;
    baseSprites_.disabled = button->disabledSprite;
  }
  SceneObject& face = button && button->face ? *button->face : object();
  for (SceneObject* child : face.children()) {
    if (child != &caption->object()) others_.emplace_back(*child, child->localPosition());
  }
  caption->AddTextChanged({this, &GrowsWithCaption::CaptionChanged});
  Fit();
}

void GrowsWithCaption::OnRemove() {
  if (caption) caption->RemoveTextChanged({this, &GrowsWithCaption::CaptionChanged});
}

void GrowsWithCaption::Fit() {
  const float wanted = WantedWidth();
  if (wanted <= 0) return;
  float width = wanted;
  for (const Ref<GrowsWithCaption>& other : sameWidthAs) {
    if (other) width = std::max(width, other->WantedWidth());
  }
  Apply(std::min(width, std::max(widest, baseWidth_)) - baseWidth_);
  for (const Ref<GrowsWithCaption>& other : sameWidthAs) {
    if (other && other->baseWidth_ > 0) {
      other->Apply(std::clamp(width, other->baseWidth_, std::max(other->widest, other->baseWidth_)) -
                   other->baseWidth_);
    }
  }
}

float GrowsWithCaption::WantedWidth() const {
  if (!caption || baseWidth_ <= 0) return 0;
  const float shownScale = caption->internalScaleFactor();
  if (shownScale <= 0) return 0;
  // Measured at the scale that is shown, and taken back to the caption's own size.
  const float ownWidth = caption->MeasureStringWidth() * caption->scaleFactor() / shownScale;
  const float wanted = ownWidth + kSlack + baseWidth_ - baseFrame_.width;
  return std::clamp(wanted, baseWidth_, std::max(widest, baseWidth_));
}

void GrowsWithCaption::Apply(float grown) {
  if (std::abs(grown - grown_) < kLeastChange) return;
  grown_ = grown;
  // How far the middle moves, and the two edges.
  const float middle = -keptEdge * grown / 2;
  const float left = middle - grown / 2;
  const float right = middle + grown / 2;
  const float width = baseWidth_ + grown;

  auto& renderer = *object().Get<SpriteRenderer>();
  const Vec2 drawn = renderer.size.value_or(Vec2(renderer.localBounds().size));
  renderer.size = Vec2(width, drawn.y);
  const float basePivotX = baseSprites_.shown->pivot().x;
  const float pivotX = 0.5f - ((0.5f - basePivotX) * baseWidth_ + middle) / width;
  // The button shows one of its own sprites, and goes on showing the same one.
  const std::shared_ptr<Sprite> shown = renderer.sprite;
  renderer.sprite = Pivoted(baseSprites_.shown, pivotX);
  if (auto* button = object().Get<GUIButton2D>()) {
    const auto replace = [&](std::shared_ptr<Sprite>& sprite, const std::shared_ptr<Sprite>& base) {
      const bool isShown = sprite && sprite == shown;
      sprite = Pivoted(base, pivotX);
      if (isShown) renderer.sprite = sprite;
    };
    replace(button->upSprite, baseSprites_.up);
    replace(button->downSprite, baseSprites_.down);
    replace(button->disabledSprite, baseSprites_.disabled);
  }
  if (auto* collider = object().Get<BoxCollider>()) {
    collider->size = {baseColliderSize_.x + grown, baseColliderSize_.y, baseColliderSize_.z};
    collider->center = {baseColliderCenter_.x + middle, baseColliderCenter_.y, baseColliderCenter_.z};
  }

  // Whatever stands beside the caption keeps its distance to its own edge of the button.
  const float captionX = baseCaptionPosition_.x + baseFrame_.x + baseFrame_.width / 2;
  for (const auto& [other, position] : others_) {
    if (!other) continue;
    const float shift = position.x < captionX - kLeastChange   ? left
                        : position.x > captionX + kLeastChange ? right
                                                               : middle;
    other->SetLocalX(position.x + shift);
  }
  // The frame moves rather than the caption, whose position a pressed button shifts and restores.
  caption->SetFrame({baseFrame_.x + left, baseFrame_.y, baseFrame_.width + grown, baseFrame_.height});
}

}  // namespace fk
