/*
 * Makes the point lists of smooth, bevelled and elliptical curves, and clips closed outlines or
 * cuts them into triangles. Outline passes its points through SmoothCurve and then settles the
 * winding, on which Triangulate depends to tell bulging corners from hollow ones. Closed lists
 * leave out the repeated start, so the loops over them wrap round with a remainder.
 */
#include "engine/models/curves.h"

#include <algorithm>
#include <numeric>

namespace fk {

std::vector<Vec4> SmoothCurve(const std::vector<Vec4>& points, int steps, bool closed) {
  const int count = static_cast<int>(points.size());
  const auto at = [&](int i) {
    // Adding the count first keeps the index before the start from giving a negative remainder.
    if (closed) return points[(i + count) % count];
    // An open curve runs straight on past its ends.
    if (i < 0) return 2.f * points[0] - points[1];
    return i < count ? points[i] : 2.f * points[count - 1] - points[count - 2];
  };
  std::vector<Vec4> curve;
  for (int i = 0; i < (closed ? count : count - 1); ++i) {
    const Vec4 a = at(i - 1), b = at(i), c = at(i + 1), d = at(i + 2);
    for (int step = 0; step < steps; ++step) {
      const float t = static_cast<float>(step) / static_cast<float>(steps);
      // A Catmull-Rom span: it starts at b, heads for c, and its slope at b is half of c - a. The
      // curve therefore passes through every given point.
      curve.push_back(b + 0.5f * t * (c - a + t * (2.f * a - 5.f * b + 4.f * c - d + t * (3.f * (b - c) + d - a))));
    }
  }
  // Each span adds its start but not its end, so an open curve still lacks its last point.
  if (!closed) curve.push_back(points.back());
  return curve;
}

std::vector<Vec4> BevelledCurve(const std::vector<Vec4>& points, float radius) {
  std::vector<Vec4> curve{points.front()};
  for (size_t i = 1; i + 1 < points.size(); ++i) {
    for (const Vec4& neighbour : {points[i - 1], points[i + 1]}) {
      // The cap leaves at least 30% of a side between its two cuts, so they cannot cross. With
      // radius 0.1, a side of 1 is cut at 0.1, but one of 0.2 at 0.35 of its length instead of
      // half. The distance counts w as well.
      curve.push_back(glm::mix(points[i], neighbour, std::min(0.35f, radius / glm::distance(points[i], neighbour))));
    }
  }
  curve.push_back(points.back());
  return curve;
}

std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radii, int points) {
  std::vector<Vec2> outline;
  for (int i = 0; i < points; ++i) {
    const float angle = kFullTurn * static_cast<float>(i) / static_cast<float>(points);
    outline.push_back(centre + radii * Vec2(std::cos(angle), std::sin(angle)));
  }
  return outline;
}

std::vector<Vec2> Outline(const std::vector<Vec4>& points, int steps) {
  std::vector<Vec2> outline;
  for (const Vec4& point : SmoothCurve(points, steps, true)) outline.emplace_back(point);
  float area = 0;
  // The sum is twice the signed area, negative for a clockwise outline.
  for (size_t i = 0; i < outline.size(); ++i) area += Cross2(outline[i], outline[(i + 1) % outline.size()]);
  if (area < 0) std::ranges::reverse(outline);
  return outline;
}

std::vector<Vec2> ClipOutline(const std::vector<Vec2>& outline, Vec2 point, Vec2 normal) {
  std::vector<Vec2> kept;
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 a = outline[i], b = outline[(i + 1) % outline.size()];
    const float sideA = glm::dot(a - point, normal), sideB = glm::dot(b - point, normal);
    if (sideA > 0) kept.push_back(a);
    // Sides of 3 and -1 put the crossing at 3 / 4 of the way. The divisor cannot be 0, as only one
    // of the two is above 0.
    if ((sideA > 0) != (sideB > 0)) kept.push_back(glm::mix(a, b, sideA / (sideA - sideB)));
  }
  return kept;
}

std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline) {
  std::vector<uint32_t> left(outline.size());
  std::iota(left.begin(), left.end(), 0u);
  std::vector<uint32_t> triangles;
  while (left.size() >= 3) {
    // Cutting the ear with the shortest base first keeps slivers rare. An outline that crosses itself may have no ear,
    // and then loses its first corner.
    const auto corner = [&](size_t i, size_t offset) { return left[(i + left.size() + offset - 1) % left.size()]; };
    size_t best = 0;
    float shortest = std::numeric_limits<float>::max();
    for (size_t i = 0; i < left.size(); ++i) {
      const Vec2 a = outline[corner(i, 0)], b = outline[corner(i, 1)], c = outline[corner(i, 2)];
      const auto inside = [&](uint32_t other) {
        const Vec2 p = outline[other];
        // Corners are compared by place, so a second corner on the same spot does not block the
        // cut.
        return p != a && p != b && p != c && Cross2(b - a, p - a) >= 0 && Cross2(c - b, p - b) >= 0 &&
               Cross2(a - c, p - c) >= 0;
      };
      // Skips hollow corners and those whose triangle holds another corner. Straight corners may
      // go, as a flat triangle. The search through all corners comes last because it costs most.
      if (glm::distance(a, c) >= shortest || Cross2(b - a, c - b) < 0 || std::ranges::any_of(left, inside)) continue;
      shortest = glm::distance(a, c);
      best = i;
    }
    // Each round adds one triangle and removes its middle corner, so n corners give n - 2
    // triangles.
    triangles.insert(triangles.end(), {corner(best, 0), corner(best, 1), corner(best, 2)});
    left.erase(left.begin() + static_cast<ptrdiff_t>(best));
  }
  return triangles;
}

}  // namespace fk
