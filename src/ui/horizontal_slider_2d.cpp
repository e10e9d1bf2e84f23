#include "ui/horizontal_slider_2d.h"

#include <algorithm>

#include "engine/application.h"
#include "ui/input_manager.h"
#include "ui/sprite_widgets.h"

namespace fk {

void HorizontalSlider2D::ListMembers(MemberTable& members) {
  GUIButton2D::ListMembers(members);
  members.AddField("onChangeFromSlide", onChangeFromSlide, &onChangeFromSlideAssigner);
}

void HorizontalSlider2D::OnCreate() {
  if (onChangeFromSlideAssigner) onChangeFromSlideAssigner->OnCreate();
  GUIButton2D::OnCreate();
}

void HorizontalSlider2D::OnFirstFrame() {
  sendDragEvents = true;
  dragStartAfterScreenHeightTravel = 0;
  onDragStart = {this, &HorizontalSlider2D::DragStart};
  onDragMove = {this, &HorizontalSlider2D::DragMove};
  onDragEnd = {this, &HorizontalSlider2D::DragEnd};
  if (collider()) initialColliderSize_ = collider()->size;
  initialObjectZPosition_ = object().localPosition().z;
}

void HorizontalSlider2D::SetSliderValue(float value) {
  positionCurrent = Lerp(positionMin, positionMax, value);
  Reposition();
}

void HorizontalSlider2D::Reposition() {
  if (elementSprite) elementSprite->SetLocalX(positionCurrent);
  if (fill) fill->SetFullnessHoriz(sliderValue());
}

// Nothing captures a finger, so the slider keeps it by growing and coming forward.
void HorizontalSlider2D::SetHoldingFinger(bool holding) {
  constexpr float kGrowth = 10;
  constexpr float kAdvance = 0.05f;
  collider()->size = initialColliderSize_ * (holding ? kGrowth : 1);
  object().SetLocalZ(initialObjectZPosition_ - (holding ? kAdvance : 0));
  InputManager::instance().UpdateZSorting();
  SetHighlighted(holding);
}

void HorizontalSlider2D::DragStart(ITouchable*, TouchAndMouse touch) {
  dragStartXPosition_ = touch.position.x;
  sliderStartPosition_ = elementSprite->localPosition().x;
  SetHoldingFinger(true);
}

// A finger that crosses the whole screen moves the knob by the design's width, whatever the screen's shape: on a screen
// wider than 16:9 the knob moves a little slower than the finger, the same for every player.
void HorizontalSlider2D::DragMove(ITouchable*, TouchAndMouse touch) {
  const float travel = (touch.position.x - dragStartXPosition_) / Screen::width() * _screenWidthInWorldUnits;
  positionCurrent = std::clamp(sliderStartPosition_ + travel, positionMin, positionMax);
  onChangeFromSlide(sliderValue());
  Reposition();
}

void HorizontalSlider2D::DragEnd(ITouchable* sender, TouchAndMouse touch) {
  DragMove(sender, touch);
  SetHoldingFinger(false);
}

}  // namespace fk
