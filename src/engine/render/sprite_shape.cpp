/*
 * Turns a sprite into corners and triangles in its renderer's space. Build works in fractions of
 * the drawn rectangle: a radial cut becomes a fan around the centre, while everything else becomes
 * a grid from two Axis objects, which are first sliced by the borders and then cut. Positions get
 * the pivot and size only as corners are added. KeepParts replaces the corners and triangles but
 * leaves `pixelSize` as Build set it.
 */
#include "engine/render/sprite_shape.h"

#include <array>
#include <cmath>

#include "engine/render/renderer.h"
#include "engine/render/sprite.h"

namespace fk {
namespace {

// The grid lines across one axis, as fractions of the drawn size and of the picture.
struct Axis {
  struct Line {
    float drawn;
    float picture;
  };

  void Slice(float drawnLow, float drawnHigh, float pictureLow, float pictureHigh) {
    lines = {{{0, 0}, {drawnLow, pictureLow}, {1 - drawnHigh, 1 - pictureHigh}, {1, 1}}};
    count = 4;
  }

  // Draws the lines outside the range onto its ends.
  void Keep(float from, float to) {
    // Both ends are sampled before the loop overwrites the lines they are read from. Moving the
    // picture coordinate along with the line cuts the picture instead of squeezing it.
    const Line low{from, PictureAt(from)}, high{to, PictureAt(to)};
    for (Line& line : lines) line = line.drawn < from ? low : line.drawn > to ? high : line;
  }

  float PictureAt(float drawn) const {
    uint32_t i = 1;
    while (i + 1 < count && lines[i].drawn < drawn) ++i;
    return Lerp(lines[i - 1].picture, lines[i].picture, InverseLerp(lines[i - 1].drawn, lines[i].drawn, drawn));
  }

  std::array<Line, 4> lines{{{0, 0}, {1, 1}}};
  uint32_t count = 2;
};

// Gives the size of a pixel in the border.
Vec2 Slice(Axis& x, Axis& y, const Sprite& sprite, Vec2 size, const Renderer& renderer) {
  const Vec2 low(sprite.border.left, sprite.border.bottom), high(sprite.border.right, sprite.border.top);
  Vec2 pixel(1 / sprite.pixelsPerUnit());
  Vec2 lowFactor(1), highFactor(1);
  if (renderer.shader() == Shader::Sliced) {
    const Vec2 scale(renderer.ShaderValue("_ScaleX", 1), renderer.ShaderValue("_ScaleY", 1));
    // The sign of the scale is ignored, and the floor keeps a scale of 0 from dividing by zero.
    pixel /= glm::max(glm::abs(scale), 1e-6f);
    lowFactor = {renderer.ShaderValue("_LeftEdge", 1), renderer.ShaderValue("_BottomEdge", 1)};
    highFactor = {renderer.ShaderValue("_RightEdge", 1), renderer.ShaderValue("_TopEdge", 1)};
  }
  const Vec2 drawnLow = low * lowFactor * pixel / size, drawnHigh = high * highFactor * pixel / size;
  // Borders that do not fit shrink alike on both axes, so that corners stay round.
  const Vec2 taken = drawnLow + drawnHigh;
  // If the borders take 1.6 of the width and 0.5 of the height, both shrink by 0.625, to 1 and
  // 0.3125. Borders that fit keep a factor of 1.
  const float fit = 1 / std::max({taken.x, taken.y, 1.f});
  const Vec2 pictureLow = low / sprite.rect().size(), pictureHigh = high / sprite.rect().size();
  // An axis without borders keeps its two lines and simply stretches.
  if (taken.x > 0) x.Slice(drawnLow.x * fit, drawnHigh.x * fit, pictureLow.x, pictureHigh.x);
  if (taken.y > 0) y.Slice(drawnLow.y * fit, drawnHigh.y * fit, pictureLow.y, pictureHigh.y);

  const Vec2 border = pixel * fit * glm::max(lowFactor, highFactor), stretched = size / sprite.rect().size();
  return {taken.x > 0 ? border.x : stretched.x, taken.y > 0 ? border.y : stretched.y};
}

// Not a number, as from an empty bar's 0 / 0, counts as nothing.
float Share(const Renderer& renderer, std::string_view name) {
  const float value = renderer.ShaderValue(name, 1);
  // Comparing before clamping is what catches a value that is not a number, since it fails every
  // comparison.
  return value > 0 ? std::min(value, 1.f) : 0;
}

// Where the hand of a clock, at a share of its turn, meets the edge of the unit square.
Vec2 DialEdge(float share) {
  // Sine for x and cosine for y start the hand at the top and turn it clockwise. A share of 0.125
  // gives equal parts, which the division pushes out to the corner (1, 1).
  const Vec2 hand(std::sin(share * 2 * kPi), std::cos(share * 2 * kPi));
  return 0.5f + 0.5f * hand / std::max(std::abs(hand.x), std::abs(hand.y));
}

}  // namespace

void SpriteShape::Build(const Sprite& sprite, Vec2 size, const Renderer& renderer) {
  corners.clear();
  triangles.clear();
  // Written as a negation so that a size that is not a number also leaves the shape empty.
  if (!(size.x > 0 && size.y > 0)) return;
  pixelSize = size / sprite.rect().size();
  const auto add = [&](Vec2 drawn, Vec2 picture) { corners.push_back({(drawn - sprite.pivot()) * size, picture}); };

  if (renderer.shader() == Shader::RadialCut) {
    const float share = Share(renderer, "_CutoutVal");
    add(Vec2(0.5f), Vec2(0.5f));
    add(DialEdge(0), DialEdge(0));
    // The square's corners lie at odd eighths of the turn, so stepping by eighths never cuts one
    // off. A share of 0.3 gives edges at 0.125, 0.25 and 0.3; a share of 0 gives no triangle.
    for (uint32_t eighth = 1; (eighth - 1) / 8.f < share; ++eighth) {
      const Vec2 edge = DialEdge(std::min(eighth / 8.f, share));
      add(edge, edge);
      triangles.insert(triangles.end(), {0, eighth, eighth + 1});
    }
    return;
  }

  Axis x, y;
  if (renderer.shader() == Shader::Sliced || size != sprite.size()) pixelSize = Slice(x, y, sprite, size, renderer);
  if (renderer.shader() == Shader::Cut) {
    // Keeps the left part of the width and the top part of the height. This follows the slicing
    // because Keep samples the sliced lines.
    x.Keep(0, Share(renderer, "_FullnessHoriz"));
    y.Keep(1 - Share(renderer, "_FullnessVert"), 1);
  }
  for (uint32_t row = 0; row < y.count; ++row) {
    for (uint32_t column = 0; column < x.count; ++column) {
      add({x.lines[column].drawn, y.lines[row].drawn}, {x.lines[column].picture, y.lines[row].picture});
      if (row == 0 || column == 0) continue;
      // Each corner beyond the first row and column closes the cell below and to the left of it.
      // In a grid of two by two, the last corner has top 3 and bottom 1, giving 2, 3, 1 and 2, 1,
      // 0.
      const uint32_t top = row * x.count + column, bottom = top - x.count;
      triangles.insert(triangles.end(), {top - 1, top, bottom, top - 1, bottom, bottom - 1});
    }
  }
}

bool SpriteShape::IsWhole() const {
  // The counts alone do not settle it: a cut rectangle has the same ones, and so does a radial fan
  // of two triangles. The first and last texture coordinates tell them apart.
  return corners.size() == 4 && triangles.size() == 6 && corners.front().uv == Vec2(0) && corners.back().uv == Vec2(1);
}

void SpriteShape::KeepParts(const Coverage::Shape& parts, const Sprite& sprite, Vec2 size) {
  corners.clear();
  for (const Vec2& corner : parts.corners) corners.push_back({(corner - sprite.pivot()) * size, corner});
  triangles = parts.triangles;
}

}  // namespace fk
