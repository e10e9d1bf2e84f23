/*
 * Puts each shape into the earliest batch that still draws it over what it should cover, found
 * through a coarse grid that remembers the last batch in each cell.
 */
#include "engine/render/batcher.h"

#include <algorithm>

namespace fk {

Batcher::Batcher(glm::ivec2 targetSize) : targetSize_(targetSize), topBatch_(kGrid.x * kGrid.y) {}

void Batcher::Add(const DrawState& state, PixelBox box, std::span<const uint32_t> triangles, uint32_t firstVertex) {
  box = box.Within(state.clip).Within({{0, 0}, targetSize_});
  if (box.empty() || triangles.empty()) return;
  // The high edge is exclusive, hence the - 1: on a target 1600 wide, a box ending at 20 has its
  // last pixel, 19, in cell 1, not 2.
  const glm::ivec2 first = box.low * kGrid / targetSize_, last = (box.high - 1) * kGrid / targetSize_;
  const auto cellsOfRow = [&](int y) { return std::span(&topBatch_[y * kGrid.x + first.x], last.x - first.x + 1); };

  uint16_t index = 0;
  for (int y = first.y; y <= last.y; ++y) {
    // Joining the top batch itself keeps the picture right, since indices within a batch stay in
    // the order they were added.
    for (const uint16_t top : cellsOfRow(y)) index = std::max(index, top);
  }
  while (index < batches_.size() && batches_[index].state != state) ++index;
  if (index == batches_.size()) batches_.push_back({state});
  for (int y = first.y; y <= last.y; ++y) std::ranges::fill(cellsOfRow(y), index);

  for (const uint32_t vertex : triangles) batches_[index].indices.push_back(firstVertex + vertex);
}

}  // namespace fk
