#pragma once

#include <array>
#include <memory>

#include "ui/touchable_scene_object.h"

namespace fk {

class Sprite;

// Holds the scroll value of a list and shows it. Its origin is the top of the track. The thumb can be dragged only in
// the desktop mode.
class Scrollbar2D : public TouchableSceneObject {
 public:
  // The track, then the thumb.
  enum Element { outerTop, outerMid, outerBot, innerTop, innerMid, innerBot, kElementCount };

  // Raised whenever the value is written, changed or not.
  Delegate<void(Scrollbar2D*)> onScroll;
  std::optional<ActionAssigner> onScrollAssigner;
  float scrollerColliderWidth = 0.5f;

  const std::shared_ptr<Sprite>& sprite(Element element) const { return sprites_[element]; }
  void SetSprite(Element element, std::shared_ptr<Sprite> sprite);

  float height() const { return height_; }
  void SetHeight(float height);
  // With nothing to scroll, the object is inactive.
  float maxValue() const { return maxValue_; }
  void SetMaxValue(float maxValue);
  // From 0 at the top to maxValue.
  float currentValue() const { return currentValue_; }
  void SetCurrentValue(float value);

  void CreateScrollbar();
  void RepositionOuter();
  void RepositionInner();

  void DragStart(ITouchable* sender, TouchAndMouse touch);
  void DragMove(ITouchable* sender, TouchAndMouse touch);
  void DragEnd(ITouchable* sender, TouchAndMouse touch);
  void OnApplicationFocusOrUnpause(bool activated);

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;
  void OnFirstFrame() override;
  void OnRemove() override;

 private:
  float SpriteHeight(int element) const;
  float CapsHeight(Element top) const { return SpriteHeight(top) + SpriteHeight(top + 2); }
  float TrackLength() const;
  float ThumbLength() const;
  // Lays out the three elements from `top` on as one bar.
  void PlaceBar(Element top, float offset, float length, float z);

  std::array<Ref<SceneObject>, kElementCount> elementSprites_;
  std::array<std::shared_ptr<Sprite>, kElementCount> sprites_;
  float height_ = 4;
  float maxValue_ = 100;
  float currentValue_ = 0;
  float dragStartPosY_ = 0;
  float scrollbarStartValue_ = 0;
  bool isScolling_ = false;
};

}  // namespace fk
