#pragma once

#include <vector>

#include "engine/math.h"

namespace fk {

inline constexpr float kFullTurn = 2 * kPi;

// The smooth curve through `points`, with `steps` points for each span. A closed one does not repeat its start.
std::vector<Vec4> SmoothCurve(const std::vector<Vec4>& points, int steps, bool closed);

// The straight lines through `points`, each corner cut off `radius` before and after it.
std::vector<Vec4> BevelledCurve(const std::vector<Vec4>& points, float radius);

// A closed, counter-clockwise outline.
std::vector<Vec2> Ellipse(Vec2 centre, Vec2 radii, int points);

// The closed, counter-clockwise outline through the x and y of `points`; smooth when `steps` is above 1.
std::vector<Vec2> Outline(const std::vector<Vec4>& points, int steps);

// What remains of a convex outline on the side of the line through `point` that `normal` points to.
std::vector<Vec2> ClipOutline(const std::vector<Vec2>& outline, Vec2 point, Vec2 normal);

// Indices of counter-clockwise triangles that fill a counter-clockwise outline, convex or not.
std::vector<uint32_t> Triangulate(const std::vector<Vec2>& outline);

inline float Cross2(Vec2 a, Vec2 b) { return a.x * b.y - a.y * b.x; }

}  // namespace fk
