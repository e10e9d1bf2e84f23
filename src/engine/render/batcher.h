// Internal to the renderer.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/render/gpu.h"

namespace fk {

// What triangles must agree on to share a draw call.
struct DrawState {
  Program program = Program::Solid;
  GLuint texture = 0;
  // In place of `texture`: a sheet of glyphs, which may still be changing while the picture is put together.
  Texture* sheet = nullptr;
  bool blends = true;
  bool writesDepth = false;
  PixelBox clip;

  bool operator==(const DrawState&) const = default;
};

// Sorts shapes into few draw calls. A shape may join any earlier batch of its state, as long as no later batch touches
// its part of the screen; the picture is then the same as if all were drawn in order. So a list whose rows alternate
// between panels, icons and letters takes a few calls, however long it is.
class Batcher {
 public:
  struct Batch {
    DrawState state;
    std::vector<uint32_t> indices;
  };

  explicit Batcher(glm::ivec2 targetSize);

  // The box holds every pixel that the triangles touch.
  void Add(const DrawState& state, PixelBox box, std::span<const uint32_t> triangles, uint32_t firstVertex);
  // In the order of drawing.
  const std::vector<Batch>& batches() const { return batches_; }

 private:
  static constexpr glm::ivec2 kGrid{160, 90};

  glm::ivec2 targetSize_;
  std::vector<Batch> batches_;
  // For each cell of a grid over the target, the last batch that touches it.
  std::vector<uint16_t> topBatch_;
};

}  // namespace fk
