// Components that change how the SpriteRenderer beside them draws. They need a material with their shader.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"

namespace fk {

class Sprite;

// The same picture with another pivot.
std::shared_ptr<Sprite> WithPivot(const Sprite& sprite, Vec2 pivot);

// Draws the sprite nine-sliced at any size. It does so by scaling the object, which should therefore have no children.
class SpriteSliced : public Component {
 public:
  float width() const { return width_; }
  void SetWidth(float width) { Change(width_, width); }
  float height() const { return height_; }
  void SetHeight(float height) { Change(height_, height); }

  // Factors on the borders that the sprite was drawn with.
  float leftEdge() const { return leftEdge_; }
  void SetLeftEdge(float edge) { Change(leftEdge_, edge); }
  float rightEdge() const { return rightEdge_; }
  void SetRightEdge(float edge) { Change(rightEdge_, edge); }
  float bottomEdge() const { return bottomEdge_; }
  void SetBottomEdge(float edge) { Change(bottomEdge_, edge); }
  float topEdge() const { return topEdge_; }
  void SetTopEdge(float edge) { Change(topEdge_, edge); }

  void UpdateBlock();
  void UpdateSpriteInSheedPosition();
  void OnCreate() override;

 private:
  void Change(float& setting, float value) {
    setting = value;
    UpdateBlock();
  }

  float width_ = 1;
  float height_ = 1;
  float leftEdge_ = 1;
  float rightEdge_ = 1;
  float bottomEdge_ = 1;
  float topEdge_ = 1;
  Vec2 sizeMultipliers_{1, 1};
};

// Shows a fraction of the sprite, from the left and from the top: bars and gauges.
class SpriteCut : public Component {
 public:
  float fullnessHoriz() const { return fullnessHoriz_; }
  void SetFullnessHoriz(float fullness);
  float fullnessVert() const { return fullnessVert_; }
  void SetFullnessVert(float fullness);

  void UpdateBlock();
  void UpdateSpriteInSheedPosition();
  void OnCreate() override;

 private:
  float fullnessHoriz_ = 1;
  float fullnessVert_ = 1;
};

}  // namespace fk
