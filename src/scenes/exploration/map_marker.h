#pragma once

#include "engine/template.h"

namespace fk {

// A MapVisualSpot, with the template of its bubble.
Template MapMarkerTemplate();

}  // namespace fk
