#pragma once

#include "engine/math.h"
#include "engine/template.h"

namespace fk {

// A MapVisualSpot, with the template of its bubble.
Template MapMarkerTemplate();
// Of the marker's picture at full size, about the point of its place.
Bounds MapMarkerBounds();

}  // namespace fk
