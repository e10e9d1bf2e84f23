#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/math.h"
#include "engine/render/color32.h"

namespace fk {

struct MeshVertex {
  Vec3 position{0, 0, 0};
  // The outline is pushed out along the normal, so it is closed only where neighbouring faces agree on it.
  Vec3 normal{0, 0, -1};
  Vec2 uv{0, 0};
  Color32 color{255, 255, 255, 255};

  // Read by `Shader::Toon` alone.

  // Which of `MeshRenderer::nodes` carries the vertex; the position and the normal are in that node's space.
  uint8_t node = 0;
  // How much of the material's outline width the vertex gets, of 255.
  uint8_t outline = 255;
  // How much light and shade change the colour, of 255: 0 for eyes and things that glow.
  uint8_t shading = 255;
  // The strength of the highlight, of 255.
  uint8_t gloss = 128;
};

// Triangles, clockwise when seen from the front. Shared through `shared_ptr`.
class Mesh : public std::enable_shared_from_this<Mesh> {
 public:
  static constexpr int kMaxNodes = 64;

  Mesh() = default;
  Mesh(std::vector<MeshVertex> vertices, std::vector<uint32_t> triangles);

  // A rectangle around the origin that faces -z and shows the given part of the texture.
  static std::shared_ptr<Mesh> Quad(Vec2 size = {1, 1}, Rect uv = {0, 0, 1, 1});

  const std::vector<MeshVertex>& vertices() const { return vertices_; }
  // Three indices for each triangle.
  const std::vector<uint32_t>& triangles() const { return triangles_; }
  // Throws when an index names no vertex.
  void Set(std::vector<MeshVertex> vertices, std::vector<uint32_t> triangles);
  // Gives every vertex the colour.
  void SetColor(Color32 color);

  // The box around the vertices. One of no thickness, as a flat mesh has, is tested against the view exactly.
  const Bounds& bounds() const { return bounds_; }
  // The box around the vertices of each node, in its own space; none for a node without vertices.
  const std::vector<std::optional<Bounds>>& nodeBounds() const { return nodeBounds_; }

  // Grows with every change.
  unsigned version() const { return version_; }

 private:
  std::vector<MeshVertex> vertices_;
  std::vector<uint32_t> triangles_;
  Bounds bounds_;
  std::vector<std::optional<Bounds>> nodeBounds_;
  unsigned version_ = 1;
};

}  // namespace fk
