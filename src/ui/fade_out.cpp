/*
 * Fades a label or a sprite by its alpha alone: showing stores the present colour and makes it
 * transparent, a fade climbs to the stored colour and falls back, and hiding restores it.
 */
#include "ui/fade_out.h"

#include "engine/render/sprite_renderer.h"
#include "ui/text_2d.h"

namespace fk {

void ColorFadeOut::OnShow() {
  visibleColor_ = targetColor();
  SetTargetColor(visibleColor_.WithAlpha(0));
}

void ColorFadeOut::OnHide() {
  // Completed before the restore, so that no running step writes over the restored colour.
  chainTween_.Complete();
  SetTargetColor(visibleColor_);
}

// Relies on the colour that OnShow stored. With a label's defaults of 2, 3 and 1 the chain lasts 6
// seconds.
void ColorFadeOut::Fade(float inSeconds, float holdSeconds, float outSeconds) {
  chainTween_.Complete();
  const auto fadeTo = [this](Color color, float seconds) {
    return Tween::Of(*this, seconds)
        .Tint([this] { return targetColor(); }, [this](Color c) { SetTargetColor(c); }, color);
  };
  chainTween_ = Tween::Chain()
                    .Then(fadeTo(visibleColor_, inSeconds).WithEase(Ease::BackOut))
                    .ThenWait(holdSeconds)
                    .Then(fadeTo(visibleColor_.WithAlpha(0), outSeconds).WithEase(Ease::CubicIn));
}

Color TextFadeOut::targetColor() const { return text ? text->color() : kWhite; }

void TextFadeOut::SetTargetColor(Color color) {
  if (text) text->SetColor(color);
}

Color SpriteFadeOut::targetColor() const { return sprite ? sprite->color : kWhite; }

void SpriteFadeOut::SetTargetColor(Color color) {
  if (sprite) sprite->color = color;
}

}  // namespace fk
