#pragma once

#include "ui/gui_button_2d.h"

namespace fk {

// A knob that is dragged along the local x axis, for a value from 0 to 1.
class HorizontalSlider2D : public GUIButton2D {
 public:
  // The knob's travel, in local units, for a finger that crosses the whole screen: the width of the interface's design.
  static constexpr float _screenWidthInWorldUnits = 16;

  // The knob, and its local x.
  Ref<SceneObject> elementSprite;
  float positionMin = 0;
  float positionMax = 1;
  float positionCurrent = 0;
  // Raised at every step of a drag, and never by SetSliderValue.
  Delegate<void(float)> onChangeFromSlide;
  std::optional<ActionAssigner> onChangeFromSlideAssigner;
  // Optional: a bar that is filled up to the knob.
  Ref<SpriteCut> fill;

  float sliderValue() const { return (positionCurrent - positionMin) / (positionMax - positionMin); }
  void SetSliderValue(float value);
  void Reposition();

  void DragStart(ITouchable* sender, TouchAndMouse touch);
  void DragMove(ITouchable* sender, TouchAndMouse touch);
  void DragEnd(ITouchable* sender, TouchAndMouse touch);

  void ListMembers(MemberTable& members) override;
  void OnCreate() override;
  void OnFirstFrame() override;

 private:
  void SetHoldingFinger(bool holding);

  // In pixels.
  float dragStartXPosition_ = 0;
  float sliderStartPosition_ = 0;
  float initialObjectZPosition_ = 0;
  Vec3 initialColliderSize_;
};

}  // namespace fk
