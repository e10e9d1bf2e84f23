#pragma once

namespace fk {

enum class Ease {
  Linear,
  SineIn,
  SineOut,
  SineInOut,
  QuadIn,
  QuadOut,
  QuadInOut,
  CubicIn,
  CubicOut,
  CubicInOut,
  CircIn,
  CircOut,
  CircInOut,
  BackIn,
  BackOut,
  BackInOut,
};

// From 0 at share 0 to 1 at share 1. The Back eases overshoot in between.
float Eased(Ease ease, float share);
// The value at time t of a change that starts at `start`.
float Eased(Ease ease, float t, float start, float difference, float duration);

}  // namespace fk
