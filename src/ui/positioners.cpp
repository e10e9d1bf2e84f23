/*
 * Shifts or stretches objects as the view's size departs from the design size. The base class
 * stores the starting position and scale and subscribes to repositioning; overrides compute from
 * those stored values, so repeated calls do not accumulate.
 */
#include "ui/positioners.h"

#include "engine/application.h"
#include "engine/collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/scene_object.h"
#include "ui/camera_2d_positioner.h"
#include "ui/sprite_widgets.h"

namespace fk {

void ScreenPositioner::OnCreate() {
  defaultPosition_ = object().localPosition();
  defaultScaleY_ = object().localScale().y;
  Camera2DPositioner::AddOnReposition({this, &ScreenPositioner::OnReposition});
}

void ScreenPositioner::OnRemove() { Camera2DPositioner::RemoveOnReposition({this, &ScreenPositioner::OnReposition}); }

void KeepAtBottomPositioner::OnReposition() {
  object().SetLocalY(defaultPosition_.y - 2 * Camera2DPositioner::deltaY());
}

void KeepAtCenterPositioner::OnReposition() { object().SetLocalY(defaultPosition_.y - Camera2DPositioner::deltaY()); }

void KeepAtSidePositioner::OnReposition() {
  object().SetLocalX(defaultPosition_.x + side_ * Camera2DPositioner::deltaX());
}

void BackgroundPositioner::OnReposition() {
  object().SetLocalY(defaultPosition_.y - Camera2DPositioner::deltaY());
  Vec3 scale = object().localScale();
  // The factor is 1 at the design aspect and 2 at half of it.
  scale.y = defaultScaleY_ * Camera2DPositioner::kDesignWidth / Camera2DPositioner::kDesignHeight / Screen::aspect();
  object().SetLocalScale(scale);
}

void GrowToBottomPositioner::OnReposition() {
  SpriteRenderer& renderer = *Ref(object().Get<SpriteRenderer>());
  if (!defaultSize_) defaultSize_ = Vec2(renderer.localBounds().size);
  // Read before the size changes, as the pivot and the collider are both derived from it. With top
  // 2 and a new height of 10, the pivot's y is 0.8 and the collider's centre is -3, spanning 2
  // down to -8.
  const float top = renderer.localBounds().max().y;
  const Vec2 size = *defaultSize_ + Vec2(0, 2 * Camera2DPositioner::deltaY());
  renderer.size = size;
  // Moving the pivot keeps the top edge, and the children, where they are.
  renderer.sprite = WithPivot(*renderer.sprite, {renderer.sprite->pivot().x, 1 - top / size.y});
  if (BoxCollider* collider = object().Get<BoxCollider>()) {
    collider->size.y = size.y;
    collider->center.y = top - size.y / 2;
  }
}

}  // namespace fk
