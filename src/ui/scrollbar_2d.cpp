/*
 * Draws a track and a thumb, each from three stacked sprites with a stretched middle, and turns
 * drags of the thumb into scroll values. SetMaxValue and SetCurrentValue keep the value within the
 * range, move the thumb and report through onScroll. The range has to be set before a value, or
 * the value is clamped to the old one.
 */
#include "ui/scrollbar_2d.h"

#include <algorithm>

#include "core/manager_component.h"
#include "engine/application.h"
#include "engine/render/sprite_renderer.h"
#include "state/all_persistent_info.h"
#include "ui/camera_2d_positioner.h"

namespace fk {
namespace {

constexpr float kLeastRange = 0.0001f;
// Keeps the track's middle piece longer than zero when the height is less than the caps need.
constexpr float kLeastMiddle = 0.00001f;
// The range at which the thumb's middle is half as long as it can be.
constexpr float kHalvingRange = 10;
constexpr float kThumbZ = -0.05f;
constexpr float kColliderDepth = 0.1f;
// A fast drag must stay on the collider.
constexpr float kDraggedGrowth = 10;

}  // namespace

void Scrollbar2D::SetSprite(Element element, std::shared_ptr<Sprite> sprite) {
  sprites_[element] = std::move(sprite);
  CreateScrollbar();
}

void Scrollbar2D::SetHeight(float height) {
  height_ = height;
  RepositionOuter();
  RepositionInner();
}

void Scrollbar2D::SetMaxValue(float maxValue) {
  maxValue_ = maxValue;
  object().SetActive(maxValue > kLeastRange);
  // onScroll is raised here just when the shrinking range cuts the value; otherwise the owner has
  // to refresh by itself.
  if (currentValue_ > maxValue) {
    currentValue_ = maxValue;
    onScroll(this);
  }
  RepositionInner();
}

void Scrollbar2D::SetCurrentValue(float value) {
  currentValue_ = std::min(maxValue_, std::max(0.0f, value));
  RepositionInner();
  // Raised even if the value is unchanged, which the list's layout relies on to fill its rows.
  onScroll(this);
}

void Scrollbar2D::CreateScrollbar() {
  for (int i = 0; i < kElementCount; ++i) {
    if (!elementSprites_[i]) elementSprites_[i] = object().AddChild("Element id: " + std::to_string(i));
    elementSprites_[i]->GetOrAdd<SpriteRenderer>().sprite = sprites_[i];
  }
  RepositionOuter();
  RepositionInner();
}

float Scrollbar2D::SpriteHeight(int element) const { return sprites_[element] ? sprites_[element]->size().y : 0; }

float Scrollbar2D::TrackLength() const { return std::max(height_, CapsHeight(outerTop) + kLeastMiddle); }

float Scrollbar2D::ThumbLength() const {
  const float caps = CapsHeight(innerTop);
  // With a track of 11 and caps of 1, a range of 0 gives a thumb of 11, a range of 10 gives 6 and
  // a range of 90 gives 2.
  return caps + (TrackLength() - caps) / (maxValue_ / kHalvingRange + 1);
}

void Scrollbar2D::PlaceBar(Element top, float offset, float length, float z) {
  for (int i = top; i < top + 3; ++i) {
    const bool isMiddle = i == top + 1;
    const float height = isMiddle ? length - CapsHeight(top) : SpriteHeight(i);
    if (SceneObject* element = elementSprites_[i]) {
      // Pieces are placed by their centres, downwards from the top: caps of 1 each and a length of
      // 6 put them at -0.5, -3 and -5.5.
      element->SetLocalPosition({0, -offset - height / 2, z});
      if (isMiddle && sprites_[i]) element->SetLocalScale({1, height / SpriteHeight(i), 0});
    }
    offset += height;
  }
}

void Scrollbar2D::RepositionOuter() { PlaceBar(outerTop, 0, TrackLength(), 0); }

void Scrollbar2D::RepositionInner() {
  const float length = ThumbLength();
  // The thumb travels the track left free by its own length: track 11, thumb 6, range 10 and value
  // 4 give 2. A range of 0 would divide by zero.
  const float offset = maxValue_ == 0 ? 0 : currentValue_ * (TrackLength() - length) / maxValue_;
  PlaceBar(innerTop, offset, length, kThumbZ);
  if (!AllPersistentInfo::isWin10DesktopMode || !collider()) return;
  collider()->size = Vec3(Vec2(scrollerColliderWidth, length) * (isScolling_ ? kDraggedGrowth : 1), kColliderDepth);
  collider()->center.y = -(length / 2 + offset);
}

void Scrollbar2D::DragStart(ITouchable*, TouchAndMouse touch) {
  dragStartPosY_ = touch.position.y;
  scrollbarStartValue_ = currentValue_;
  // Set before repositioning, so that the collider grows at once.
  isScolling_ = true;
  RepositionInner();
}

void Scrollbar2D::DragMove(ITouchable*, TouchAndMouse touch) {
  const float travel = (touch.position.y - dragStartPosY_) * Camera2DPositioner::viewHeight() / Screen::height();
  // The inverse of the offset in RepositionInner: with 5 units free and a range of 10, dragging
  // down by 2 adds 4.
  SetCurrentValue(scrollbarStartValue_ - travel * maxValue_ / (TrackLength() - ThumbLength()));
}

void Scrollbar2D::DragEnd(ITouchable*, TouchAndMouse) {
  isScolling_ = false;
  RepositionInner();
}

void Scrollbar2D::OnApplicationFocusOrUnpause(bool activated) {
  if (activated && collider()) collider()->SetEnabled(AllPersistentInfo::isWin10DesktopMode);
}

void Scrollbar2D::ListMembers(MemberTable& members) {
  TouchableSceneObject::ListMembers(members);
  members.AddField("onScroll", onScroll, &onScrollAssigner);
}

void Scrollbar2D::OnCreate() {
  if (onScrollAssigner) onScrollAssigner->OnCreate();
  TouchableSceneObject::OnCreate();
}

void Scrollbar2D::OnFirstFrame() {
  sendDragEvents = true;
  dragStartAfterScreenHeightTravel = 0;
  onDragStart = {this, &Scrollbar2D::DragStart};
  onDragMove = {this, &Scrollbar2D::DragMove};
  onDragEnd = {this, &Scrollbar2D::DragEnd};
  // Called directly to set the collider for the current mode without waiting for the first event.
  OnApplicationFocusOrUnpause(true);
  ManagerComponent::instance().onApplicationFocusOrUnpause.Add(this, &Scrollbar2D::OnApplicationFocusOrUnpause);
  RepositionInner();
}

void Scrollbar2D::OnRemove() {
  for (Ref<SceneObject>& element : elementSprites_) {
    if (element) element->Destroy();
    element = nullptr;
  }
  TouchableSceneObject::OnRemove();
}

}  // namespace fk
