#include "engine/render/coverage.h"

#include <algorithm>
#include <cstdint>

#include "engine/render/image.h"

namespace fk {
namespace {

constexpr int kLeastCellPixels = 4;
// What a triangle costs the thread that issues it, in pixels that the rasteriser's threads fill in the same time.
constexpr float kPixelsPerTriangle = 300;

// Tells whether any pixel in a rectangle of the image shows.
class ShowingPixels {
 public:
  explicit ShowingPixels(const Image& image)
      : width_(image.width()), height_(image.height()), sums_(static_cast<size_t>(width_ + 1) * (height_ + 1), 0) {
    for (int y = 0; y < height_; ++y) {
      uint32_t row = 0;
      for (int x = 0; x < width_; ++x) {
        row += image.at(x, y).a > 0;
        sum(x + 1, y + 1) = sum(x + 1, y) + row;
      }
    }
  }

  // From the low corner up to, but not including, the high one; clamped to the image.
  bool Any(glm::ivec2 low, glm::ivec2 high) const {
    low = glm::clamp(low, glm::ivec2(0), glm::ivec2(width_, height_));
    high = glm::clamp(high, glm::ivec2(0), glm::ivec2(width_, height_));
    return sum(high.x, high.y) + sum(low.x, low.y) > sum(low.x, high.y) + sum(high.x, low.y);
  }

 private:
  uint32_t& sum(int x, int y) { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }
  uint32_t sum(int x, int y) const { return sums_[static_cast<size_t>(y) * (width_ + 1) + x]; }

  int width_;
  int height_;
  std::vector<uint32_t> sums_;
};

}  // namespace

Coverage::Coverage(const Image& image) {
  const ShowingPixels showing(image);
  for (size_t grid = 0; grid < kGrids.size(); ++grid) {
    const glm::ivec2 cells = glm::clamp(glm::ivec2(image.width(), image.height()) / kLeastCellPixels, 1, kGrids[grid]);
    const auto edge = [&](int column, int row) {
      return glm::ivec2(column * image.width() / cells.x, row * image.height() / cells.y);
    };
    for (int level = 0; level < kLevels; ++level) {
      // A texel of the level spans this many pixels, and the filter reads one texel beyond the edge.
      const glm::ivec2 reach((1 << level) + 1);
      // Each row's runs of cells that show, as the columns where they start and end.
      std::vector<std::vector<int>> runs(cells.y);
      for (int row = 0; row < cells.y; ++row) {
        bool inside = false;
        for (int column = 0; column <= cells.x; ++column) {
          const bool shows =
              column < cells.x && showing.Any(edge(column, row) - reach, edge(column + 1, row + 1) + reach);
          if (shows != inside) runs[row].push_back(column);
          inside = shows;
        }
      }
      Shape& shape = shapes_[grid][level];
      shape.share = 0;
      for (int row = 0; row < cells.y; ++row) {
        // Each run is a strip whose lower edge has a corner wherever a run of the row below starts or ends, and its
        // upper edge likewise, so that two rows agree on the corners along the edge between them.
        for (size_t i = 0; i + 1 < runs[row].size(); i += 2) {
          const int from = runs[row][i], to = runs[row][i + 1];
          const auto side = [&](int other, int y) {
            std::vector<Vec2> points{Vec2(from, y) / Vec2(cells)};
            if (other >= 0 && other < cells.y) {
              for (const int x : runs[other]) {
                if (x > from && x < to) points.push_back(Vec2(x, y) / Vec2(cells));
              }
            }
            points.push_back(Vec2(to, y) / Vec2(cells));
            return points;
          };
          const std::vector<Vec2> lower = side(row - 1, row), upper = side(row + 1, row + 1);
          const auto first = static_cast<uint32_t>(shape.corners.size());
          const auto top = static_cast<uint32_t>(first + lower.size());
          shape.corners.insert(shape.corners.end(), lower.begin(), lower.end());
          shape.corners.insert(shape.corners.end(), upper.begin(), upper.end());
          // Zips the two edges together from left to right.
          for (uint32_t low = 0, high = 0; low + 1 < lower.size() || high + 1 < upper.size();) {
            if (low + 1 < lower.size() && (high + 1 == upper.size() || lower[low + 1].x <= upper[high + 1].x)) {
              shape.triangles.insert(shape.triangles.end(), {first + low, first + low + 1, top + high});
              ++low;
            } else {
              shape.triangles.insert(shape.triangles.end(), {first + low, top + high + 1, top + high});
              ++high;
            }
          }
          shape.share += static_cast<float>(to - from) / cells.x / cells.y;
        }
      }
    }
  }
}

const Coverage::Shape* Coverage::Cheapest(int level, float screenPixels) const {
  const Shape* cheapest = nullptr;
  float bestSaving = 0;
  for (const auto& grid : shapes_) {
    const Shape& shape = grid[level];
    const float saving = screenPixels * (1 - shape.share) - kPixelsPerTriangle * shape.triangles.size() / 3;
    if (saving > bestSaving && !shape.triangles.empty()) {
      bestSaving = saving;
      cheapest = &shape;
    }
  }
  return cheapest;
}

}  // namespace fk
