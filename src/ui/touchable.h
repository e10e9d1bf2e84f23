#pragma once

#include "engine/delegate.h"
#include "engine/input.h"
#include "engine/math.h"
#include "engine/render/stacking.h"

namespace fk {

// A finger, or the mouse standing in for one. Positions are pixels from the bottom left.
struct TouchAndMouse {
  // False when the finger slid onto or off the receiver, and did not really go down or lift.
  bool touchWasReal = false;
  // The finger went down on the receiver.
  bool touchDownWasInThisElement = false;
  // From a touch screen.
  bool isReal = false;
  int fingerId = 0;
  Vec2 position;
  Vec2 deltaPosition;
  float deltaTime = 0;
  // When it last changed: a time stamp, despite the name.
  float timeDelta = 0;
  int tapCount = 0;
  TouchPhase phase = TouchPhase::Began;
};

class ITouchable;
// A method without parameters will do as well.
using TouchHandler = Delegate<void(ITouchable* sender, TouchAndMouse touch)>;

// What the input manager delivers touches to. It must also be an Object.
class ITouchable {
 public:
  virtual ~ITouchable() = default;

  // Smaller is nearer.
  virtual float depth() const = 0;
  // Where it lies among what the interface camera draws, with its depth as the distance. Of two touchables under a
  // finger, the one that is drawn on top takes the touch.
  virtual Stacking stacking() const = 0;
  virtual bool visible() const = 0;
  virtual bool hitTest(Vec2 screenPoint) = 0;

  virtual void TouchBegan(TouchAndMouse touch) = 0;
  virtual void TouchEnded(TouchAndMouse touch) = 0;
  virtual void TouchMoved(TouchAndMouse touch) = 0;
  virtual void TouchStationary(TouchAndMouse touch) = 0;

  TouchHandler onClick;
  TouchHandler onDoubleClick;
  TouchHandler onTouchDown;
  TouchHandler onTouchUp;
  TouchHandler onTouchMove;
  TouchHandler onTouchStationary;
};

}  // namespace fk
