#pragma once

#include <functional>
#include <optional>
#include <vector>

#include "engine/models/model.h"

namespace fk {

// Paints flat marks onto a curved surface, each as a thin skin just above it and above the marks before it. Marks are
// drawn about an anchor on the surface, x across and y up.
class Canvas {
 public:
  struct Spot {
    Vec3 position;
    Vec3 normal;
  };
  // Finds the surface under a point of the drawing, in the drawing's own space, with z out of the surface.
  using Surface = std::function<std::optional<Spot>(Vec2)>;

  // `step` is the longest stretch, in units, that a mark may span without touching the surface again.
  Canvas(Surface surface, float step, float lift) : surface_(std::move(surface)), step_(step), lift_(lift) {}

  // Fills a counter-clockwise outline, all of which can be seen from its middle.
  void Fill(const std::vector<Vec2>& outline, Vec3 colour, bool shaded = true);
  // Draws a line with round ends.
  void Stroke(const std::vector<Vec2>& path, float width, Vec3 colour);
  // Later marks cover the earlier ones. Marks of one layer must not overlap unless they have one colour.
  void NextLayer() { lift_ += kLayerGap; }

  const Geometry& geometry() const { return geometry_; }
  float lift() const { return lift_; }

  static constexpr float kLayerGap = 0.005f;

 private:
  uint32_t AddVertex(Vec2 point, Vec3 colour, bool shaded);

  Surface surface_;
  float step_;
  float lift_;
  Geometry geometry_;
};

// The outer surface of `solids` as `frame` sees it, looking along its -z.
Canvas::Surface SurfaceOf(const Geometry& solids, const Mat4& frame);

// The front half of a ball with these radii, centred on the origin.
Canvas::Surface Dome(Vec3 radii);

}  // namespace fk
