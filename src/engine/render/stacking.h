#pragma once

#include <cstdint>
#include <string_view>
#include <tuple>

namespace fk {

// Where a shape stands among those that a camera lays over one another: by sorting layer, then sorting order, then
// from far to near, and in a full tie what was made later lies on top. Drawing and touch both go by it, so that what
// is drawn on top takes the touch.
struct Stacking {
  // The index of the sorting layer: "Default" is 0, those in front of it count up.
  int layer = 0;
  int order = 0;
  // From the camera along its view, in world units.
  float distance = 0;
  // When it was made: renderers, and touchables that draw nothing, count on one clock.
  uint64_t serial = 0;

  // Shapes that agree in this are tied but for their age.
  std::tuple<int, int, float> place() const { return {layer, order, -distance}; }
};

// Whether `below` is drawn before `above`, and so lies under it.
inline bool IsBelow(const Stacking& below, const Stacking& above) {
  return std::tuple(below.place(), below.serial) < std::tuple(above.place(), above.serial);
}

// A serial later than that of everything made so far.
uint64_t NextStackingSerial();

// The index of a sorting layer; a name that SetSortingLayers did not give sorts as "Default".
int SortingLayerIndex(std::string_view name);

}  // namespace fk
