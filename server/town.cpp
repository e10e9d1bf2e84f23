#include "server/town.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <vector>

#include <stb/stb_image_write.h>

namespace fk::server {
namespace {

constexpr int kTileSide = 256;
constexpr int kMinZoom = 14;
constexpr int kMaxZoom = 17;
// Every length here is in pixels of this zoom: 1.38 m at the default start, 2.39 m at the equator.
constexpr int kPlanZoom = 16;

// In the order of Ground.
using Rgb = std::array<std::uint8_t, 3>;
constexpr Rgb kColors[] = {{242, 239, 233}, {255, 255, 255}, {200, 250, 204},
                           {173, 209, 158}, {170, 211, 223}, {217, 208, 201}};

// The plan is laid out from the default start, so that a river passes about 200 m west of it.
constexpr double kOriginX = 9567077;
constexpr double kOriginY = 5332132;

constexpr double kRiverSpacing = 1500;
constexpr double kRiverOffset = -170;
constexpr double kRiverHalfWidth = 19;
constexpr double kBankWidth = 13;

constexpr double kBlockSide = 90;
constexpr double kStreetHalfWidth = 4;
// Every third street is an avenue, which is wider and has bridges.
constexpr int kAvenueEvery = 3;
constexpr double kAvenueHalfWidth = 7;
constexpr int kLotsPerSide = 4;

// A point in a square of a grid, measured from the square's middle.
struct Cell {
  Cell(double x, double y, double side)
      : column(std::lround(x / side)), row(std::lround(y / side)), u(x - column * side), v(y - row * side) {}

  // From 0 up to 1, fixed for the square. Each question about it has a number of its own.
  double Roll(std::uint64_t question) const {
    std::uint64_t bits = static_cast<std::uint64_t>(column) * 0x9e3779b97f4a7c15 +
                         static_cast<std::uint64_t>(row) * 0xc2b2ae3d27d4eb4f + question * 0x165667b19e3779f9;
    for (int round = 0; round < 3; ++round) bits = (bits ^ bits >> 31) * 0xbf58476d1ce4e5b9;
    return static_cast<double>(bits >> 40) / (1 << 24);
  }

  long column, row;
  double u, v;
};

enum Question { kUse, kSize, kDepth, kShiftX, kShiftY };

double DistanceToRiver(double x, double y) {
  const double middle = kRiverOffset + 55 * std::sin(y / 130) + 14 * std::sin(y / 53 + 1);
  return std::abs(std::remainder(x - middle, kRiverSpacing));
}

// Streets run between the blocks; this is the one nearest to a point, along one axis.
struct Street {
  Street(long block, double offset)
      : distance(kBlockSide / 2 - std::abs(offset)), isAvenue((block + (offset > 0)) % kAvenueEvery == 0) {}

  // Negative on the street.
  double fromKerb() const { return distance - (isAvenue ? kAvenueHalfWidth : kStreetHalfWidth); }
  bool isBridge() const { return isAvenue && fromKerb() < 0; }

  double distance;
  bool isAvenue;
};

bool IsUnderTree(double x, double y, double share) {
  const Cell plot(x, y, 18);
  if (plot.Roll(kUse) > share) return false;
  const double u = plot.u + 5 * plot.Roll(kShiftX) - 2.5;
  const double v = plot.v + 5 * plot.Roll(kShiftY) - 2.5;
  return std::hypot(u, v) < 3.5 + 3 * plot.Roll(kSize);
}

// Two crossing paths, which meet in a round place with a bed in it.
Ground ParkGround(const Cell& block, double x, double y) {
  const double fromMiddle = std::hypot(block.u, block.v);
  const double fromPath = std::abs(std::abs(block.u) - std::abs(block.v));
  if (fromMiddle < 7) return Ground::Forest;
  if (fromMiddle < 12 || fromPath < 2.6) return Ground::Street;
  return fromMiddle > 15 && fromPath > 6 && IsUnderTree(x, y, 0.6) ? Ground::Forest : Ground::Park;
}

// Houses along the edges of the block, round a yard that may be a garden.
Ground BuiltGround(const Cell& block, double x, double y) {
  constexpr double kLotSide = 18;
  constexpr double kHalfYard = (kLotsPerSide / 2 - 1) * kLotSide;
  const double fromMiddle = std::max(std::abs(block.u), std::abs(block.v));
  if (fromMiddle < kHalfYard) {
    if (block.Roll(kSize) < 0.3 || fromMiddle > kHalfYard - 3) return Ground::Land;
    return IsUnderTree(x, y, 0.5) && fromMiddle < kHalfYard - 5 ? Ground::Forest : Ground::Park;
  }
  // Lots are half a side out of step with the blocks, five to a block and its street.
  const Cell lot(x + kLotSide / 2, y + kLotSide / 2, kLotSide);
  if (fromMiddle > kLotsPerSide / 2 * kLotSide || lot.Roll(kUse) < 0.12) return Ground::Land;
  const bool isInside = std::abs(lot.u) < 5 + 3 * lot.Roll(kSize) && std::abs(lot.v) < 5 + 3 * lot.Roll(kDepth);
  return isInside ? Ground::Building : Ground::Land;
}

}  // namespace

Ground GroundAt(double x, double y) {
  const double east = x - kOriginX;
  const double north = kOriginY - y;
  // The grid of streets is turned, and bent so that it does not look ruled.
  const double along = 0.95 * east + 0.31 * north + 24 * std::sin(north / 170) + 45;
  const double across = 0.95 * north - 0.31 * east + 20 * std::sin(east / 210) + 20;
  const Cell block(along, across, kBlockSide);
  const Street upright(block.column, block.u);
  const Street crossing(block.row, block.v);

  const double fromWater = DistanceToRiver(east, north) - kRiverHalfWidth;
  if (crossing.isBridge()) return Ground::Street;
  if (fromWater < 0) return Ground::Water;
  if (fromWater < kBankWidth) return fromWater > 2 && IsUnderTree(along, across, 0.45) ? Ground::Forest : Ground::Park;
  const double fromKerb =
      std::min({upright.fromKerb(), crossing.fromKerb(), fromWater - kBankWidth - 2 * kStreetHalfWidth});
  if (fromKerb < 0) return Ground::Street;

  const double use = block.Roll(kUse);
  if (use < 0.2) return ParkGround(block, along, across);
  if (use < 0.32) return IsUnderTree(along, across, 0.25) && fromKerb > 3 ? Ground::Park : Ground::Forest;
  return fromKerb < 2 ? Ground::Land : BuiltGround(block, along, across);
}

std::optional<std::string> DrawTile(int zoom, int column, int row) {
  if (zoom < kMinZoom || zoom > kMaxZoom || std::min(column, row) < 0 || std::max(column, row) >= 1 << zoom) {
    return std::nullopt;
  }
  const double step = std::ldexp(1, kPlanZoom - zoom);
  std::vector<Rgb> pixels;
  pixels.reserve(kTileSide * kTileSide);
  for (int y = 0; y < kTileSide; ++y) {
    for (int x = 0; x < kTileSide; ++x) {
      const Ground ground = GroundAt((column * kTileSide + x + 0.5) * step, (row * kTileSide + y + 0.5) * step);
      pixels.push_back(kColors[static_cast<int>(ground)]);
    }
  }

  std::string file;
  const auto append = [](void* text, void* bytes, int size) {
    static_cast<std::string*>(text)->append(static_cast<const char*>(bytes), size);
  };
  stbi_write_png_to_func(append, &file, kTileSide, kTileSide, sizeof(Rgb), pixels.data(), 0);
  return file;
}

}  // namespace fk::server
