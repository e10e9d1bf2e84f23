// Components that keep something in step with a label.
#pragma once

#include <memory>

#include "engine/component.h"
#include "engine/math.h"
#include "ui/fwd.h"

namespace fk {

class BoxCollider;
class Material;

// Keeps its label right after the text of another, and sizes the label's frame and collider to the room that is left.
class TextToTextSticker : public Component {
 public:
  bool horizontalStick = false;
  Ref<Text2D> stickTo;
  float padding = 0;
  bool setMaxTextWidth = false;
  // A world x.
  float maxEndPosition = 0;
  bool setColliderWidth = false;
  // Both default to those of the same object.
  Ref<Text2D> stickerObject;
  Ref<BoxCollider> boxCollider;
  float expandColliderBy = 0;

  void Stick();
  void SetMaxTextWidth();
  void SetColliderWidth();

  void OnCreate() override;
  void OnFirstFrame() override { Follow(); }
  void OnRemove() override;

 private:
  void Follow();
};

// Gives a decorated heading a material of its own, and tells that material where the heading is.
class FancyTextPositionSetter : public Component {
 public:
  Vec2 additionalTextureOffset;

  void OnFirstFrame() override;
  void OnLateFrame() override;

 private:
  std::shared_ptr<Material> textMaterial_;
};

// Shortens the offset of a heading's shadow label when fitting has shrunk the heading.
class FancyTextOutlinePositioner : public Component {
 public:
  Ref<Text2D> mainText;
  Ref<Text2D> textOutline;

  void OnFirstFrame() override;
};

}  // namespace fk
