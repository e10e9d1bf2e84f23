#pragma once

#include <string>

#include "tools/sounds/score.h"

namespace fk::sounds {

// The bytes of a 16-bit stereo WAV file, at the loudness that all effects, or all tunes, share, and never near
// clipping.
std::string Synthesise(const Sound& sound);

}  // namespace fk::sounds
