/*
 * Holds triangle geometry and the boxes derived from it. The constructor and `Quad` both end in
 * `Set`, which validates, stores and measures, while a colour change raises only the version.
 */
#include "engine/render/mesh.h"

#include <algorithm>
#include <stdexcept>

namespace fk {

Mesh::Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> triangles) {
  Set(std::move(vertices), std::move(triangles));
}

std::shared_ptr<Mesh> Mesh::Quad(Vec2 size, Rect uv) {
  std::vector<MeshVertex> corners;
  for (const Vec2& corner : {Vec2(0, 1), Vec2(1, 1), Vec2(1, 0), Vec2(0, 0)}) {
    corners.push_back({.position = Vec3((corner - 0.5f) * size, 0), .uv = uv.min() + corner * uv.size()});
  }
  return std::make_shared<Mesh>(std::move(corners), std::vector<uint32_t>{0, 1, 2, 0, 2, 3});
}

void Mesh::Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> triangles) {
  // Everything is checked before anything is stored, so a throw leaves the old mesh, boxes and
  // version in place.
  if (triangles.size() % 3 != 0 ||
      std::ranges::any_of(triangles, [&](uint32_t index) { return index >= vertices.size(); }) ||
      std::ranges::any_of(vertices, [](const MeshVertex& vertex) { return vertex.node >= kMaxNodes; })) {
    throw std::invalid_argument("A mesh names a vertex or a node that it cannot have");
  }
  vertices_ = std::move(vertices);
  triangles_ = std::move(triangles);
  ++version_;

  // Starting from a real vertex keeps the origin out of the box of a mesh that lies elsewhere.
  bounds_ = vertices_.empty() ? Bounds() : Bounds{vertices_[0].position};
  nodeBounds_.clear();
  for (const MeshVertex& vertex : vertices_) {
    // Grows to the highest node in use: vertices on nodes 0 and 2 alone give three entries, the
    // middle one empty.
    if (vertex.node >= nodeBounds_.size()) nodeBounds_.resize(vertex.node + 1);
    const Bounds point{vertex.position};
    std::optional<Bounds>& box = nodeBounds_[vertex.node];
    if (!box) box = point;
    box->Encapsulate(point);
  }
  for (const auto& box : nodeBounds_) {
    if (box) bounds_.Encapsulate(*box);
  }
}

void Mesh::SetColor(Color32 color) {
  for (MeshVertex& vertex : vertices_) vertex.color = color;
  ++version_;
}

}  // namespace fk
