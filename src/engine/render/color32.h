#pragma once

#include <algorithm>
#include <cstdint>

#include "engine/math.h"

namespace fk {

// A colour as pixels and vertices store it.
struct Color32 {
  uint8_t r = 255, g = 255, b = 255, a = 255;

  // Clamped and rounded.
  static constexpr Color32 Of(Color color) {
    const auto byte = [](float value) {
      return static_cast<uint8_t>(value > 0 ? std::min(value, 1.f) * 255 + 0.5f : 0);
    };
    return {byte(color.r), byte(color.g), byte(color.b), byte(color.a)};
  }
  constexpr Color ToColor() const { return Color::Bytes(r, g, b, a); }

  bool operator==(const Color32&) const = default;
};

}  // namespace fk
