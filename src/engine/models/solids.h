#pragma once

#include <optional>

#include "engine/models/model.h"
#include "engine/models/model_line.h"

namespace fk {

// The closed shape that a `ball`, `box`, `tube`, `lathe`, `ring` or `plate` line describes; none for another kind.
// `detail` scales the number of divisions, and is 1 at the finest.
std::optional<Geometry> BuildSolid(const ModelLine& line, float detail);

}  // namespace fk
