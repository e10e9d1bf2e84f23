#include "engine/ease.h"

#include <cmath>

#include "engine/math.h"

namespace fk {
namespace {

// Gives an overshoot of a tenth.
constexpr float kBack = 1.70158f;

using Curve = float (*)(float);

// In the order of the enumeration, where each has an In, an Out and an InOut.
constexpr Curve kInCurves[] = {
    [](float t) { return 1 - std::cos(t * kPi / 2); },
    [](float t) { return t * t; },
    [](float t) { return t * t * t; },
    [](float t) { return 1 - std::sqrt(1 - t * t); },
    [](float t) { return t * t * ((kBack + 1) * t - kBack); },
};

}  // namespace

float Eased(Ease ease, float share) {
  if (ease == Ease::Linear || share <= 0 || share >= 1) return Clamp01(share);
  const int index = static_cast<int>(ease) - static_cast<int>(Ease::SineIn);
  const Curve in = kInCurves[index / 3];
  switch (index % 3) {
    case 0: return in(share);
    case 1: return 1 - in(1 - share);
    default: return share < 0.5f ? in(2 * share) / 2 : 1 - in(2 - 2 * share) / 2;
  }
}

float Eased(Ease ease, float t, float start, float difference, float duration) {
  return start + difference * Eased(ease, duration > 0 ? t / duration : 1);
}

}  // namespace fk
