#pragma once

#include "engine/component.h"
#include "engine/delegate.h"

namespace fk {

// Fits the interface camera to the screen. The 16 by 9 units of the design are always in view: a narrower screen shows
// more below them, and a wider one more on both sides.
class Camera2DPositioner : public Component {
 public:
  static constexpr float kDesignWidth = 16;
  static constexpr float kDesignHeight = 9;

  // Half the extra height, 0 to 1.5.
  static float deltaY();
  // The extra width on each side.
  static float deltaX();
  static float viewHeight() { return kDesignHeight + 2 * deltaY(); }
  static float viewWidth() { return kDesignWidth + 2 * deltaX(); }

  // The event onReposition, raised after every change of the view. Adding a handler also calls it at once.
  static void AddOnReposition(Action handler);
  static void RemoveOnReposition(const Action& handler);

  void changeView(float screenAspect);

  void OnCreate() override;
  void OnFirstFrame() override;
  void OnFrame() override;

 private:
  float defaultPosY_ = 0;
  float defaultSize_ = 0;
  int prevPixelWidth_ = 0;
  int prevPixelHeight_ = 0;
};

}  // namespace fk
