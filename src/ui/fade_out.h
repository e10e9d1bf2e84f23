#pragma once

#include "engine/component.h"
#include "engine/tween.h"
#include "ui/fwd.h"

namespace fk {

class SpriteRenderer;

class IFadeOut {
 public:
  virtual ~IFadeOut() = default;
  // Fades in, holds and fades out. A fade that is still running is completed first.
  virtual void FadeInOut() = 0;
};

// Keeps something transparent from the moment it is shown, except during FadeInOut. Hiding gives its colour back.
class ColorFadeOut : public Component, public IFadeOut {
 public:
  void OnShow() override;
  void OnHide() override;
  void OnRemove() override { chainTween_.Destroy(); }

 protected:
  void Fade(float inSeconds, float holdSeconds, float outSeconds);
  virtual Color targetColor() const = 0;
  virtual void SetTargetColor(Color color) = 0;

 private:
  Color visibleColor_;
  Tween chainTween_;
};

class TextFadeOut : public ColorFadeOut {
 public:
  Ref<Text2D> text;
  float textVisibleTime = 3;
  float textFadeInTime = 2;
  float textFadeOutTime = 1;

  void FadeInOut() override { Fade(textFadeInTime, textVisibleTime, textFadeOutTime); }

 private:
  Color targetColor() const override;
  void SetTargetColor(Color color) override;
};

class SpriteFadeOut : public ColorFadeOut {
 public:
  Ref<SpriteRenderer> sprite;
  float spriteVisibleTime = 3;
  float spriteFadeInTime = 2;
  float spriteFadeOutTime = 1;

  void FadeInOut() override { Fade(spriteFadeInTime, spriteVisibleTime, spriteFadeOutTime); }

 private:
  Color targetColor() const override;
  void SetTargetColor(Color color) override;
};

}  // namespace fk
