// A button that widens, within the room that its screen gives it, so that a long caption keeps its size and its
// margins instead of shrinking to the button's edges. It follows the caption's text, so a change of language or of
// a price fits it again; a caption that is still too long for the room shrinks as before.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/math.h"
#include "engine/object.h"

namespace fk {

class Sprite;
class Text2D;

class GrowsWithCaption : public Component {
 public:
  // Set by the builder before creation. The caption is any label on the button's face.
  Ref<Text2D> caption;
  // The widest the button may become, in units.
  float widest = 0;
  // The edge that stays in place: -1 the left, 1 the right, 0 neither (it grows to both sides).
  float keptEdge = 0;
  // The other buttons of a row that keep one width: the widest that any of them needs, within its own limit.
  std::vector<Ref<GrowsWithCaption>> sameWidthAs;

  void OnCreate() override;
  void OnRemove() override;
  // Sizes the button for the caption's present text.
  void Fit();
  float width() const { return baseWidth_ + grown_; }

 private:
  void CaptionChanged(const std::string&) { Fit(); }
  // The width that the caption needs, within the limits; 0 before the button is created.
  float WantedWidth() const;
  void Apply(float grown);

  float baseWidth_ = 0;
  float grown_ = 0;
  Rect baseFrame_;
  Vec3 baseCaptionPosition_;
  Vec3 baseColliderSize_;
  Vec3 baseColliderCenter_;
  struct Sprites {
    std::shared_ptr<Sprite> shown, up, down, disabled;
  };
  Sprites baseSprites_;
  // The other things on the face, with where they stood.
  std::vector<std::pair<Ref<SceneObject>, Vec3>> others_;
};

}  // namespace fk
