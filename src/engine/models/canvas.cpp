/*
 * Turns flat outlines and lines into triangles that follow a curved surface. Fill and Stroke cut a
 * mark into small pieces sized by step_, and AddVertex looks each point up in the surface function
 * and lifts it along the normal found there. That function can come from SurfaceOf, which searches
 * the triangles of a mesh, or from Dome, which computes half an ellipsoid. All marks collect in
 * one geometry, so indices count from the vertices already there.
 */
#include "engine/models/canvas.h"

#include <algorithm>
#include <array>

#include "engine/models/curves.h"

namespace fk {

void Canvas::Fill(const std::vector<Vec2>& outline, Vec3 colour, bool shaded) {
  if (outline.size() < 3) return;
  std::vector<Vec2> edge;
  Vec2 middle(0);
  for (size_t i = 0; i < outline.size(); ++i) {
    const Vec2 from = outline[i], to = outline[(i + 1) % outline.size()];
    // With a step of 0.1, a side of 0.4 is cut into 3 pieces. Only the start of each piece is
    // added, as the next side brings the end, and a side without length adds nothing.
    const float pieces = std::ceil(glm::distance(from, to) / (step_ * 1.5f));
    for (float piece = 0; piece < pieces; ++piece) middle += edge.emplace_back(glm::mix(from, to, piece / pieces));
  }
  const auto count = static_cast<uint32_t>(edge.size());
  middle /= static_cast<float>(count);
  float reach = 0;
  for (Vec2 point : edge) reach = std::max(reach, glm::distance(point, middle));
  const auto rings = static_cast<uint32_t>(std::ceil(reach / step_));

  const uint32_t centre = AddVertex(middle, colour, shaded);
  for (uint32_t ring = 0; ring < rings; ++ring) {
    // Rings crowd towards the edge, where a rounded surface falls away fastest.
    const float share = std::pow(static_cast<float>(ring + 1) / static_cast<float>(rings), 0.8f);
    for (Vec2 point : edge) AddVertex(glm::mix(middle, point, share), colour, shaded);
    for (uint32_t i = 0; i < count; ++i) {
      // Each ring holds `count` vertices after the centre, so subtracting `count` gives the
      // neighbour one ring further in. The first ring closes on the centre with one triangle a
      // side; later rings need two.
      const uint32_t a = centre + 1 + ring * count + i, b = centre + 1 + ring * count + (i + 1) % count;
      geometry_.indices.insert(geometry_.indices.end(), {ring ? a - count : centre, a, b});
      if (ring) geometry_.indices.insert(geometry_.indices.end(), {a - count, b, b - count});
    }
  }
}

void Canvas::Stroke(const std::vector<Vec2>& path, float width, Vec3 colour) {
  std::vector<Vec2> points;
  for (size_t i = 0; i + 1 < path.size(); ++i) {
    const float pieces = std::ceil(glm::distance(path[i], path[i + 1]) / step_);
    for (float piece = 0; piece < pieces; ++piece) points.push_back(glm::mix(path[i], path[i + 1], piece / pieces));
  }
  // The loop adds only the starts of pieces. The path must hold at least one point.
  points.push_back(path.back());
  if (points.size() < 2) return;

  // A broad stroke is a marking that bends and darkens with the surface; a thin one is drawn in flat ink.
  const bool shaded = width > step_;
  // A width of 0.1 with a step of 0.05 gives 4 lanes, and so 5 vertices across.
  const auto lanes = shaded ? static_cast<uint32_t>(std::ceil(2 * width / step_)) : 1u;
  for (size_t i = 0; i < points.size(); ++i) {
    const Vec2 in = glm::normalize(i ? points[i] - points[i - 1] : points[1] - points[0]);
    const Vec2 out = i + 1 < points.size() ? glm::normalize(points[i + 1] - points[i]) : in;
    const Vec2 ahead = glm::normalize(in + out);
    // Dividing by the cosine of half the bend keeps the width through a corner: a right angle
    // stretches it by 1 / 0.71 = 1.41. The limit of 0.5 stops sharp bends at twice the width.
    const Vec2 left = Vec2(-ahead.y, ahead.x) * width / 2.f / std::max(0.5f, glm::dot(ahead, in));
    for (uint32_t lane = 0; lane <= lanes; ++lane) {
      const float across = 2 * static_cast<float>(lane) / static_cast<float>(lanes) - 1;
      // A row has lanes + 1 vertices, so this is the same place in the row before. It means
      // nothing in the first row, where it is not used.
      const uint32_t here = AddVertex(points[i] + left * across, colour, shaded), behind = here - lanes - 1;
      if (i && lane)
        geometry_.indices.insert(geometry_.indices.end(), {behind - 1, here - 1, here, behind - 1, here, behind});
    }
  }
  for (Vec2 end : {points.front(), points.back()}) Fill(Ellipse(end, Vec2(width / 2), 6 + 2 * lanes), colour, shaded);
}

uint32_t Canvas::AddVertex(Vec2 point, Vec3 colour, bool shaded) {
  // A mark that runs over the edge of the surface is drawn back towards its anchor.
  std::optional<Spot> spot;
  // Tries the point itself, then moves it towards the origin by 3% of its distance at a time.
  for (float share = 1; !spot && share > 0; share -= 0.03f) spot = surface_(point * share);
  if (!spot) spot = Spot{{point, 0}, {0, 0, 1}};
  geometry_.vertices.push_back({spot->position + spot->normal * lift_, spot->normal, colour, false, shaded});
  return static_cast<uint32_t>(geometry_.vertices.size() - 1);
}

Canvas::Surface SurfaceOf(const Geometry& solids, const Mat4& frame) {
  struct Facet {
    Vec2 low, high;
    std::array<ModelVertex, 3> corners;
  };
  Geometry seen = solids;
  seen.Transform(glm::inverse(frame));
  std::vector<Facet> facets;
  for (size_t i = 0; i < seen.indices.size(); i += 3) {
    const std::array corners{seen.vertices[seen.indices[i]], seen.vertices[seen.indices[i + 1]],
                             seen.vertices[seen.indices[i + 2]]};
    const Vec2 a(corners[0].position), b(corners[1].position), c(corners[2].position);
    // Drops triangles that face away or are seen edge-on, which also keeps the division below from
    // being by zero.
    if (Cross2(b - a, c - a) <= 0) continue;
    // The margin keeps points on a shared edge from being lost to rounding.
    facets.push_back({glm::min(a, glm::min(b, c)) - 1e-4f, glm::max(a, glm::max(b, c)) + 1e-4f, corners});
  }

  return [facets = std::move(facets)](Vec2 point) {
    std::optional<Canvas::Spot> nearest;
    for (const auto& [low, high, corners] : facets) {
      if (point.x < low.x || point.x > high.x || point.y < low.y || point.y > high.y) continue;
      const Vec2 a = Vec2(corners[0].position) - point, b = Vec2(corners[1].position) - point;
      const Vec2 c = Vec2(corners[2].position) - point;
      // Each weight is the share of the area opposite its corner, so a point on the first corner
      // gets 1, 0, 0. Slightly negative weights pass below, to leave no gaps between neighbours.
      const Vec3 weights = Vec3(Cross2(b, c), Cross2(c, a), Cross2(a, b)) / Cross2(b - a, c - a);
      if (std::min({weights.x, weights.y, weights.z}) < -1e-3f) continue;
      Canvas::Spot spot{Vec3(0), Vec3(0)};
      for (int i = 0; i < 3; ++i) {
        spot.position += corners[i].position * weights[i];
        spot.normal += corners[i].normal * weights[i];
      }
      spot.normal = glm::normalize(spot.normal);
      // Where surfaces lie over each other, the one nearest the viewer wins.
      if (!nearest || spot.position.z > nearest->position.z) nearest = spot;
    }
    return nearest;
  };
}

Canvas::Surface Dome(Vec3 radii) {
  return [radii](Vec2 point) {
    Vec2 unit = point / Vec2(radii);
    // Points beyond the rim are pulled back onto it, so a dome has a spot for them too.
    if (glm::length(unit) > 1) unit = glm::normalize(unit);
    const Vec3 onBall(unit, std::sqrt(std::max(0.f, 1 - glm::dot(unit, unit))));
    // Dividing by the radii once more gives the true normal of a stretched ball; the direction
    // from its centre would lean wrongly.
    return Canvas::Spot{onBall * radii, glm::normalize(onBall / radii)};
  };
}

}  // namespace fk
