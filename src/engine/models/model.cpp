/*
 * Joins, moves and measures the triangle geometry that a model's joints carry, keeping indices,
 * normals and winding consistent as it does so.
 */
#include "engine/models/model.h"

#include <limits>

namespace fk {

void Geometry::Append(const Geometry& other) {
  const auto first = static_cast<uint32_t>(vertices.size());
  vertices.insert(vertices.end(), other.vertices.begin(), other.vertices.end());
  // With 10 vertices already present, an incoming index 2 becomes 12.
  for (uint32_t index : other.indices) indices.push_back(first + index);
}

void Geometry::Transform(const Mat4& matrix) {
  const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(matrix)));
  for (ModelVertex& vertex : vertices) {
    vertex.position = Vec3(matrix * Vec4(vertex.position, 1));
    vertex.normal = glm::normalize(normalMatrix * vertex.normal);
  }
  // A negative determinant means the matrix mirrors, which turns triangles inside out; swapping
  // two corners of each turns them back.
  if (glm::determinant(normalMatrix) > 0) return;
  for (size_t i = 0; i < indices.size(); i += 3) std::swap(indices[i], indices[i + 1]);
}

size_t Model::TriangleCount() const {
  size_t count = 0;
  for (const ModelJoint& joint : joints) count += joint.geometry.indices.size() / 3;
  return count;
}

Bounds Model::bounds() const {
  Vec3 low(std::numeric_limits<float>::max()), high = -low;
  for (const ModelJoint& joint : joints) {
    for (const ModelVertex& vertex : joint.geometry.vertices) {
      low = glm::min(low, vertex.position);
      high = glm::max(high, vertex.position);
    }
  }
  return Bounds::MinMax(low, high);
}

}  // namespace fk
